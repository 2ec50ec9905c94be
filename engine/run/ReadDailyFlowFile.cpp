// Reads the daily flow file: the year labels, then for each water day 1..366
// one flow per year. Numbers are separated by blanks, commas or line ends;
// the line structure does not matter. The file is read in blocks, or taken
// whole from memory when the caller already holds its text.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "reports/ReportFields.h"
#include "run/DailyFlowFile.h"
#include "run/PlainDecimal.h"

namespace kro {

namespace {

constexpr int MaxNumbers = MaxDays; // numbers read from one file
// Room for every number a file of that many numbers can address (labels included).
constexpr int BufferSize = MaxYears * (DaysPerYear + 1);
constexpr int MaxTokenLength = 63;

// Streams the numbers of a text file, or of text in memory, one by one.
class NumberReader {
public:
    explicit NumberReader(std::FILE* file) : file_(file) { data_ = buffer_.data(); }
    explicit NumberReader(std::string_view text) : data_(text.data()), filled_(text.size()) {}

    enum class Result { Number, End, Error };

    Result Next(float& value) {
        for (;; ++position_) { // skip separators
            if (position_ == filled_ && !Refill()) return Failed() ? Result::Error : Result::End;
            if (!IsSeparator(data_[position_])) break;
        }
        // The token is read where it lies, unless it runs past the block.
        const std::size_t start = position_;
        while (position_ < filled_ && !IsSeparator(data_[position_])) ++position_;
        const char* begin = data_ + start;
        std::size_t length = position_ - start;
        if (position_ == filled_) { // the token runs past the block
            if (length > MaxTokenLength) return Result::Error;
            std::array<char, MaxTokenLength + 1> token;
            std::memcpy(token.data(), begin, length);
            while (Refill()) {
                std::size_t more = 0;
                while (more < filled_ && !IsSeparator(data_[more])) ++more;
                if (length + more > MaxTokenLength) return Result::Error;
                std::memcpy(token.data() + length, data_, more);
                length += more;
                position_ = more;
                if (more < filled_) break;
            }
            if (Failed()) return Result::Error;
            return Parse(token.data(), token.data() + length, value);
        }
        if (length > MaxTokenLength) return Result::Error;
        return Parse(begin, begin + length, value);
    }

private:
    // One look-up per character: the tokens are scanned a character at a time.
    static constexpr std::array<bool, 256> Separators = [] {
        std::array<bool, 256> separators{};
        for (const unsigned char c : {' ', ',', '\n', '\r', '\t'}) separators[c] = true;
        return separators;
    }();
    static bool IsSeparator(char c) { return Separators[static_cast<unsigned char>(c)]; }

    static Result Parse(const char* begin, const char* end, float& value) {
        if (*begin == '+') ++begin;
        if (ParsePlainDecimal(begin, end, value)) return Result::Number;
        const auto parsed = std::from_chars(begin, end, value);
        // "nan" and "inf" parse as numbers but are no flows.
        const bool read = parsed.ec == std::errc{} && parsed.ptr == end && std::isfinite(value);
        return read ? Result::Number : Result::Error;
    }

    // Text in memory is one block: there is nothing to refill.
    bool Refill() {
        if (file_ == nullptr) return false;
        filled_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        position_ = 0;
        return filled_ > 0;
    }

    bool Failed() const { return file_ != nullptr && std::ferror(file_) != 0; }

    std::FILE* file_ = nullptr;
    std::array<char, 16384> buffer_; // filled by fread before any read
    const char* data_ = nullptr; // the current block: the buffer, or the whole text
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A year label must be a whole number of int range with room for the
// neighbouring years (label - 1, label + 1) that later stages compare; the
// largest float below 2^31 is 2^31 - 128, so this bound leaves that room.
bool IsYearLabel(float value) { return value > -2147483648.0f && value < 2147483648.0f; }

bool SelectsYear(const RunSettings& s, int label) {
    if (s.TwoPeriodAnalysisFlag)
        return (s.PreImpactBeginYear <= label && label <= s.PreImpactEndYear) ||
            (s.PostImpactBeginYear <= label && label <= s.PostImpactEndYear);
    return s.PreImpactBeginYear <= label && label <= s.PostImpactEndYear;
}

// Reads every number of the file and keeps the years of the periods.
DailyFlowFileStatus StoreRecord(RunContext& context, NumberReader& reader) {
    RunSettings& s = context.settings;
    DailyRecord& record = context.record;
    std::vector<float> numbers;
    numbers.reserve(BufferSize);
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
    for (int k = 0; k < fileYears; ++k) {
        const float label = numbers[static_cast<std::size_t>(k)];
        if (!IsYearLabel(label)) {
            AddMessage(context.messages, "There was an error reading the data file.");
            return DailyFlowFileStatus::Failed;
        }
        labels[static_cast<std::size_t>(k)] = static_cast<int>(label);
    }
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

} // namespace

DailyFlowFileStatus ReadDailyFlowFile(RunContext& context) {
    context.record.DailyFlows.fill(0.0f);
    if (context.dailyFlowText) {
        NumberReader reader(*context.dailyFlowText);
        return StoreRecord(context, reader);
    }
    const std::string path(TrimTrailingBlanks(context.settings.FlowDataFileName));
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        AddMessage(context.messages, "ERROR: Cannot open data file.");
        return DailyFlowFileStatus::CannotOpen;
    }
    NumberReader reader(file.get());
    return StoreRecord(context, reader);
}

} // namespace kro
