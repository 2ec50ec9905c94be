// The report field writer against the earlier snprintf formatter: the cost of
// the fields that fill the big report files (F11.3 flow duration values,
// E15.7 daily flows), and a long agreement run over the random cases of the
// unit test (ties, markers and edge-of-width values included).
//   bench_engine_report_fields --benchmark_filter=Agreement  (20 million cases)
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "FieldCases.h"
#include "ReferenceFieldFormat.h"
#include "reports/ReportFields.h"

namespace {

// Flows of a daily record as the engine holds them: floats of 1 to 100000.
std::vector<double> ReportValues() {
    std::vector<double> values;
    for (int i = 0; i < 4096; ++i) {
        const double exponent = 5.0 * static_cast<double>((i * 2654435761u) % 10007u) / 10007.0;
        values.push_back(static_cast<double>(static_cast<float>(std::pow(10.0, exponent))));
    }
    return values;
}

template <typename Line, typename Write>
void Fields(benchmark::State& state, Write write) {
    const std::vector<double> values = ReportValues();
    Line line;
    std::size_t i = 0;
    for (auto _ : state) {
        line.clear();
        write(line, values[i++ % values.size()]);
        benchmark::DoNotOptimize(line);
    }
    state.SetItemsProcessed(state.iterations());
}

// A report line with the clear() of a string, for the shared loop above.
struct WrittenLine : kro::ReportLine {
    void clear() { Clear(); }
};

void FixedField(benchmark::State& state) {
    Fields<WrittenLine>(state, [](WrittenLine& line, double v) { line.F(v, 11, 3); });
}
void FixedFieldReference(benchmark::State& state) {
    Fields<std::string>(state, [](std::string& line, double v) { line += kro::reference::FormatF(v, 11, 3); });
}
void ExponentField(benchmark::State& state) {
    Fields<WrittenLine>(state, [](WrittenLine& line, double v) { line.E(v, 15, 7); });
}
void ExponentFieldReference(benchmark::State& state) {
    Fields<std::string>(state, [](std::string& line, double v) { line += kro::reference::FormatE(v, 15, 7); });
}

// Another seed than the unit test's, so the two runs cover different cases.
void AgreementWithReference(benchmark::State& state) {
    for (auto _ : state) {
        kro::test::FieldCaseGenerator cases(77031);
        for (long long i = 0; i < state.range(0); ++i) {
            const kro::test::FieldCase c = cases.Next();
            if (kro::test::WrittenField(c) != kro::test::ReferenceField(c)) {
                state.SkipWithError(("differs from the reference: " + c.Describe()).c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(FixedField);
BENCHMARK(FixedFieldReference);
BENCHMARK(ExponentField);
BENCHMARK(ExponentFieldReference);
BENCHMARK(AgreementWithReference)->Arg(20000000)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
