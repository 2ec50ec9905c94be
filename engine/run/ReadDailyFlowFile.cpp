// Reads the daily flow file: the year labels, then for each water day 1..366
// one flow per year. Numbers are separated by blanks, commas or line ends;
// the line structure does not matter. The file is read in blocks.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "reports/ReportFields.h"
#include "run/DailyFlowFile.h"

namespace kro {

namespace {

constexpr int MaxNumbers = MaxDays; // numbers read from one file
// Room for every number a file of that many numbers can address (labels included).
constexpr int BufferSize = MaxYears * (DaysPerYear + 1);
constexpr int MaxTokenLength = 63;

// Streams the numbers of a text file one by one.
class NumberReader {
public:
    explicit NumberReader(std::FILE* file) : file_(file) {}

    enum class Result { Number, End, Error };

    Result Next(float& value) {
        std::array<char, MaxTokenLength + 1> token{};
        int length = 0;
        for (;;) {
            if (position_ == filled_ && !Refill()) break;
            const char c = block_[position_++];
            if (c == ' ' || c == ',' || c == '\n' || c == '\r' || c == '\t') {
                if (length > 0) break;
                continue;
            }
            if (length == MaxTokenLength) return Result::Error;
            token[static_cast<std::size_t>(length++)] = c;
        }
        if (std::ferror(file_)) return Result::Error;
        if (length == 0) return Result::End;
        const char* begin = token.data();
        const char* end = token.data() + length;
        if (*begin == '+') ++begin;
        const auto parsed = std::from_chars(begin, end, value);
        // "nan" and "inf" parse as numbers but are no flows.
        const bool read = parsed.ec == std::errc{} && parsed.ptr == end && std::isfinite(value);
        return read ? Result::Number : Result::Error;
    }

private:
    bool Refill() {
        filled_ = std::fread(block_.data(), 1, block_.size(), file_);
        position_ = 0;
        return filled_ > 0;
    }

    std::FILE* file_;
    std::array<char, 65536> block_{};
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool SelectsYear(const RunSettings& s, int label) {
    if (s.TwoPeriodAnalysisFlag)
        return (s.PreImpactBeginYear <= label && label <= s.PreImpactEndYear) ||
            (s.PostImpactBeginYear <= label && label <= s.PostImpactEndYear);
    return s.PreImpactBeginYear <= label && label <= s.PostImpactEndYear;
}

} // namespace

DailyFlowFileStatus ReadDailyFlowFile(RunContext& context) {
    RunSettings& s = context.settings;
    DailyRecord& record = context.record;
    record.DailyFlows.fill(0.0f);

    const std::string path(TrimTrailingBlanks(s.FlowDataFileName));
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        AddMessage(context.messages, "ERROR: Cannot open data file.");
        return DailyFlowFileStatus::CannotOpen;
    }

    std::vector<float> numbers;
    numbers.reserve(BufferSize);
    NumberReader reader(file.get());
    int count = 0;
    NumberReader::Result result = NumberReader::Result::Number;
    float number = 0.0f;
    while (count < MaxNumbers && (result = reader.Next(number)) == NumberReader::Result::Number) {
        numbers.push_back(number);
        ++count;
    }
    if (result == NumberReader::Result::Error) {
        AddMessage(context.messages, "There was an error reading the data file.");
        return DailyFlowFileStatus::Failed;
    }
    float extra = 0.0f;
    if (count == MaxNumbers && reader.Next(extra) != NumberReader::Result::End)
        AddMessage(context.messages,
                   "Reading the data file: The file holds more than 183000 numbers. "
                   "Only the first 183000 were read.");

    int fileYears = count / (DaysPerYear + 1);
    if (count % (DaysPerYear + 1) != 0) {
        ++fileYears;
        AddMessage(context.messages,
                   "Reading the data file: The last year is incomplete, orends with zeros. It will be zero filled.");
    }
    if (fileYears < 1) {
        AddMessage(context.messages, "Number of years is < 1 or > 500.");
        return DailyFlowFileStatus::Failed;
    }

    // Numbers absent at the end of the file are missing days.
    numbers.resize(static_cast<std::size_t>(fileYears) * (DaysPerYear + 1), s.MissingFlowValue);

    std::array<int, MaxYears> labels{};
    for (int k = 0; k < fileYears; ++k)
        labels[static_cast<std::size_t>(k)] = static_cast<int>(numbers[static_cast<std::size_t>(k)]);
    if (!CheckYearRange(context, labels.data(), fileYears)) return DailyFlowFileStatus::Failed;

    // Keep the years of the periods, in file order; day d of file year k is number d * Y + k.
    int kept = 0;
    for (int k = 1; k <= fileYears; ++k) {
        const int label = labels[static_cast<std::size_t>(k - 1)];
        if (!SelectsYear(s, label)) continue;
        ++kept;
        record.YearLabels[static_cast<std::size_t>(kept)] = label;
        const std::size_t base = static_cast<std::size_t>(kept - 1) * DaysPerYear;
        for (int d = 1; d <= DaysPerYear; ++d)
            record.DailyFlows[base + static_cast<std::size_t>(d)] =
                numbers[static_cast<std::size_t>(d * fileYears + k - 1)];
    }

    record.YearCount = kept;
    record.DayCount = DaysPerYear * kept;
    if (kept < 1 || kept > MaxYears) {
        AddMessage(context.messages, "Number of years is < 1 or > 500.");
        return DailyFlowFileStatus::Failed;
    }
    return DailyFlowFileStatus::Read;
}

} // namespace kro
