// The period membership of up to 64 significance trials at once, one trial
// per bit, so that a column's members of every trial are gathered in one pass.
#pragma once

#include <cstdint>
#include <vector>

namespace kro {

struct TrialBatch {
    static constexpr int MaxTrials = 64;

    // Empties the batch for a table of yearCount rows whose periods hold
    // periodYears[0] (pre-impact) and periodYears[1] (post-impact) rows in
    // every trial.
    void Start(int yearCount, const int periodYears[2]) {
        Trials = 0;
        Complementary = false;
        PeriodYears[0] = periodYears[0];
        PeriodYears[1] = periodYears[1];
        for (auto& rows : Members) rows.assign(static_cast<std::size_t>(yearCount), 0);
    }

    // Opens the next trial; returns its bit number.
    int AddTrial() { return Trials++; }

    // Puts the table rows (0-based) rows[0..count-1] in period t of the trial.
    void AddRows(int trial, int t, const int* rows, int count) {
        for (int k = 0; k < count; ++k) Members[t][static_cast<std::size_t>(rows[k])] |= Bit(trial);
    }

    // Called once the trials are added: notes whether every trial puts every
    // row in exactly one period, so that the post-impact members are the rest
    // of the pre-impact ones.
    void Finish() {
        const std::uint64_t all = Trials == MaxTrials ? ~std::uint64_t{0} : Bit(Trials) - 1;
        Complementary = true;
        for (std::size_t k = 0; k < Members[0].size(); ++k) {
            if ((Members[0][k] ^ Members[1][k]) != all || (Members[0][k] & Members[1][k]) != 0) Complementary = false;
        }
    }

    static std::uint64_t Bit(int trial) { return std::uint64_t{1} << trial; }

    int Trials = 0;
    int PeriodYears[2] = {0, 0};
    // Members[t][k]: bit b set when trial b puts table row k + 1 in period t.
    std::vector<std::uint64_t> Members[2];
    bool Complementary = false;
};

} // namespace kro
