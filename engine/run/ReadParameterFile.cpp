// Reads the parameter file: a line "&initial", one key=value per line, and a
// closing "/". Keys are matched without regard to case; a malformed line or an
// unknown key is an input error that names the line and the key.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>

#include "run/ParameterFile.h"

namespace kro {

namespace {

// Selects which member pointer of a KeyDefinition StoreValue writes through. Seed has no pointer
// of its own: StoreValue writes settings.RandomSeed directly.
enum class Kind { Text, Logical, Integer, Real, Seed };

// Only the pointer that matches kind is set; the other three stay null. width is the exact length
// a Text value is padded or cut to.
struct KeyDefinition {
    std::string_view name;
    Kind kind;
    int width = 0; // Text only
    std::string RunSettings::*text = nullptr;
    bool RunSettings::*logical = nullptr;
    int RunSettings::*integer = nullptr;
    float RunSettings::*real = nullptr;
};

// Each helper sets only the pointer for its kind, so every table row stays one line and no row can
// carry a pointer of the wrong type.
constexpr KeyDefinition Text(std::string_view name, std::string RunSettings::*member, int width) {
    return {name, Kind::Text, width, member, nullptr, nullptr, nullptr};
}
constexpr KeyDefinition Logical(std::string_view name, bool RunSettings::*member) {
    return {name, Kind::Logical, 0, nullptr, member, nullptr, nullptr};
}
constexpr KeyDefinition Integer(std::string_view name, int RunSettings::*member) {
    return {name, Kind::Integer, 0, nullptr, nullptr, member, nullptr};
}
constexpr KeyDefinition Real(std::string_view name, float RunSettings::*member) {
    return {name, Kind::Real, 0, nullptr, nullptr, nullptr, member};
}

using S = RunSettings;
// FindKey searches the table in order and takes the first match, ignoring case. The RandomSeed row
// uses the aggregate form because Seed needs no member pointer.
constexpr KeyDefinition Keys[] = {
    Text("FlowDataFileName", &S::FlowDataFileName, FileNameWidth),
    Text("OutSCOFileName", &S::OutSCOFileName, FileNameWidth),
    Text("OutPCTFileName", &S::OutPCTFileName, FileNameWidth),
    Text("OutSUMFileName", &S::OutSUMFileName, FileNameWidth),
    Text("OutRVAFileName", &S::OutRVAFileName, FileNameWidth),
    Text("OutBAWFileName", &S::OutBAWFileName, FileNameWidth),
    Text("OutLSQFileName", &S::OutLSQFileName, FileNameWidth),
    Text("OutMSGFileName", &S::OutMSGFileName, FileNameWidth),
    Text("OutFDCFileName", &S::OutFDCFileName, FileNameWidth),
    Text("ReportTitle", &S::ReportTitle, TitleWidth),
    Logical("TwoPeriodAnalysisFlag", &S::TwoPeriodAnalysisFlag),
    Logical("ParametricAnalysisFlag", &S::ParametricAnalysisFlag),
    Integer("ImpactYear", &S::ImpactYear),
    Integer("PreImpactBeginYear", &S::PreImpactBeginYear),
    Integer("PreImpactEndYear", &S::PreImpactEndYear),
    Integer("PostImpactBeginYear", &S::PostImpactBeginYear),
    Integer("PostImpactEndYear", &S::PostImpactEndYear),
    Real("HiPulseLvl", &S::HiPulseLvl),
    Real("LoPulseLvl", &S::LoPulseLvl),
    Real("HiRVAlim", &S::HiRVAlim),
    Real("LoRVALim", &S::LoRVALim),
    Real("AnalysisLimitBeginWaterDay", &S::AnalysisLimitBeginWaterDay),
    Real("AnalysisLimitEndWaterDay", &S::AnalysisLimitEndWaterDay),
    Real("DataNormalizationFactor", &S::DataNormalizationFactor),
    Real("DataNormalizationFactor2", &S::DataNormalizationFactor2),
    Real("WaterYearBeginDay", &S::WaterYearBeginDay),
    Integer("InterpolateWarningDays", &S::InterpolateWarningDays),
    Real("MissingFlowValue", &S::MissingFlowValue),
    Real("SeasonOneBeginDay", &S::SeasonOneBeginDay),
    Real("SeasonOneEndDay", &S::SeasonOneEndDay),
    Real("SeasonTwoBeginDay", &S::SeasonTwoBeginDay),
    Real("SeasonTwoEndDay", &S::SeasonTwoEndDay),
    Logical("EFCAdvancedCalibrationFlag", &S::EFCAdvancedCalibrationFlag),
    Text("HighFlowThresholdType", &S::HighFlowThresholdType, TypeWidth),
    Real("HighFlowThresholdFlowRate", &S::HighFlowThresholdFlowRate),
    Real("HighFlowThresholdPercent", &S::HighFlowThresholdPercent),
    Text("LowFlowThresholdType", &S::LowFlowThresholdType, TypeWidth),
    Real("LowFlowThresholdFlowRate", &S::LowFlowThresholdFlowRate),
    Real("LowFlowThresholdPercent", &S::LowFlowThresholdPercent),
    Real("HighFlowStartRateThresholdPercent", &S::HighFlowStartRateThresholdPercent),
    Real("HighFlowEndRateThresholdPercent", &S::HighFlowEndRateThresholdPercent),
    Text("SmallFloodType", &S::SmallFloodType, TypeWidth),
    Real("SmallFloodFlowRate", &S::SmallFloodFlowRate),
    Real("SmallFloodPercent", &S::SmallFloodPercent),
    Real("SmallFloodReturnIntvlYears", &S::SmallFloodReturnIntvlYears),
    Text("LargeFloodType", &S::LargeFloodType, TypeWidth),
    Real("LargeFloodFlowRate", &S::LargeFloodFlowRate),
    Real("LargeFloodPercent", &S::LargeFloodPercent),
    Real("LargeFloodReturnIntvlYears", &S::LargeFloodReturnIntvlYears),
    Text("ExtremeLowFlowType", &S::ExtremeLowFlowType, TypeWidth),
    Real("ExtremeLowFlowFlowRate", &S::ExtremeLowFlowFlowRate),
    Real("ExtremeLowFlowDailyFlowPercent", &S::ExtremeLowFlowDailyFlowPercent),
    Real("ExtremeLowFlowLowFlowsPercent", &S::ExtremeLowFlowLowFlowsPercent),
    Text("PreExcludedYears", &S::PreExcludedYears, ExcludedYearsWidth),
    Text("PostExcludedYears", &S::PostExcludedYears, ExcludedYearsWidth),
    {"RandomSeed", Kind::Seed},
};

// Only these four characters count as blanks. Because '\r' is among them, a line read from a CRLF
// file loses its carriage return in Trim.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Sizes are compared first, so std::equal never reads past b. Each char goes through unsigned char
// before tolower, since a negative char value would be outside the range tolower accepts.
bool SameWithoutCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Linear search over the small static table. The returned pointer stays valid for the whole
// program; nullptr means the key is unknown.
const KeyDefinition* FindKey(std::string_view name) {
    for (const auto& key : Keys)
        if (SameWithoutCase(key.name, name)) return &key;
    return nullptr;
}

// A value may end with one separating comma, as in a list-directed group.
std::string_view WithoutTrailingComma(std::string_view value) {
    // Only one comma is removed, and the rest is trimmed again. So "T ," becomes "T", but "5,,"
    // keeps a comma and fails in the parser.
    if (!value.empty() && value.back() == ',') value = Trim(value.substr(0, value.size() - 1));
    return value;
}

// Quoted text ('...' or "..."; a doubled quote stands for one) or, undelimited,
// the rest of the line. A quote inside the text that is not doubled (as in
// 'It's') ends nothing: the text then runs to the last quote of the line.
// Returns false for a quote that is never closed.
bool ParseText(std::string_view value, std::string& out) {
    // out is cleared first so that nothing from an earlier call survives. Unquoted or empty values
    // are taken exactly as they are, including an empty string.
    out.clear();
    if (value.empty() || (value.front() != '\'' && value.front() != '"')) {
        out.assign(value);
        return true;
    }
    const char quote = value.front();
    std::size_t i = 1;
    for (; i < value.size(); ++i) {
        if (value[i] != quote) {
            out.push_back(value[i]);
        } else if (i + 1 < value.size() && value[i + 1] == quote) {
            out.push_back(quote);
            ++i;
        } else {
            break;
        }
    }
    // Reaching the end without a closing quote means the quote was never closed, as in 'abc.
    if (i >= value.size()) return false;
    // The usual case: after the closing quote there is only blank space or one comma.
    if (WithoutTrailingComma(Trim(value.substr(i + 1))).empty()) return true;

    // Worked case 'It's', : the scan stops at the quote after "It", and "s'," remains. The last
    // quote is at index 5, so out becomes value[1..4] = It's. After that quote only "," is left,
    // so the call returns true. In this path doubled quotes are kept as written.
    const std::size_t lastQuote = value.find_last_of(quote);
    if (lastQuote == 0) return false;
    out.assign(value.substr(1, lastQuote - 1));
    return WithoutTrailingComma(Trim(value.substr(lastQuote + 1))).empty();
}

// T, F, .TRUE., .FALSE., .T., true, ... (the first letter after an optional point decides).
bool ParseLogical(std::string_view value, bool& out) {
    // Trace of ".TRUE.,": the comma goes, then both points, leaving "TRUE" with first letter 'T'.
    // The word matches, so out is true. "Tr" fails because it is neither one letter nor the whole
    // word.
    value = WithoutTrailingComma(value);
    if (!value.empty() && value.front() == '.') value.remove_prefix(1);
    if (!value.empty() && value.back() == '.') value.remove_suffix(1);
    if (value.empty()) return false;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(value.front())));
    if (first != 'T' && first != 'F') return false;
    const std::string_view word = first == 'T' ? "TRUE" : "FALSE";
    if (value.size() != 1 && !SameWithoutCase(value, word)) return false;
    // out is written only on success, so a rejected value leaves the setting as it was.
    out = first == 'T';
    return true;
}

// std::from_chars rejects a leading '+', so it is removed here. The whole text must be used up:
// "12abc" is rejected, and a value outside the type's range also returns false.
template <typename Number>
bool ParseNumber(std::string_view value, Number& out) {
    value = WithoutTrailingComma(value);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    if (value.empty()) return false;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), out);
    return result.ec == std::errc{} && result.ptr == value.data() + value.size();
}

std::string ErrorText(const std::string& path, int lineNumber, std::string_view problem) {
    return "Error in parameter file " + path + ", line " + std::to_string(lineNumber) + ": " + std::string(problem) +
        ". Program stopped.";
}

// Stores one value; returns the problem, or an empty text when it was stored.
std::string StoreValue(RunSettings& settings, const KeyDefinition& key, std::string_view value) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "\"" + std::string(...).
    std::string quotedKey(1, '"');
    quotedKey.append(key.name).push_back('"');
    switch (key.kind) {
    case Kind::Text: {
        std::string text;
        if (!ParseText(value, text))
            return "the quoted text of key " + quotedKey + " is not closed by the last quote of the line";
        // Text settings always end up exactly key.width characters long: short text is padded with
        // blanks and long text is cut. Readers such as ReadDailyFlowFile trim the trailing blanks
        // off again.
        text.resize(static_cast<std::size_t>(key.width), ' ');
        settings.*key.text = std::move(text);
        return {};
    }
    case Kind::Logical:
        if (!ParseLogical(value, settings.*key.logical)) return "key " + quotedKey + " needs T or F";
        return {};
    case Kind::Integer:
        if (!ParseNumber(value, settings.*key.integer)) return "key " + quotedKey + " needs a whole number";
        return {};
    case Kind::Real: {
        // The number is parsed into a local and stored only when it is finite, so a rejected value
        // never reaches the settings.
        float number = 0.0f;
        // "nan" and "inf" parse as numbers, but no computation can use them.
        if (!ParseNumber(value, number) || !std::isfinite(number)) return "key " + quotedKey + " needs a finite number";
        settings.*key.real = number;
        return {};
    }
    case Kind::Seed:
        if (!ParseNumber(value, settings.RandomSeed)) return "key " + quotedKey + " needs a whole number of 0 or more";
        return {};
    }
    // Each kind returns inside the switch; this line is reached only for a kind outside the
    // enumeration.
    return {};
}

} // namespace

// An empty path is handled like a failed open. Both give NotOpened and a message in
// context.messages, whereas problems with the file's content set result.error instead.
ParameterFileResult ReadParameterFile(RunContext& context, const std::string& path) {
    std::ifstream file;
    // Binary mode keeps '\r' at line ends, and Trim then removes it.
    if (!path.empty()) file.open(path, std::ios::binary);
    if (path.empty() || !file) {
        AddMessage(context.messages, "Error opening parameter file. Program stopped.");
        ParameterFileResult result;
        result.status = ParameterFileResult::Status::NotOpened;
        return result;
    }
    return ReadParameters(context, file, path);
}

// Settings are changed line by line as each key is stored. A failing line therefore leaves the
// keys before it already stored. Keys that never appear keep their earlier values, and a repeated
// key keeps its last value.
ParameterFileResult ReadParameters(RunContext& context, std::istream& file, const std::string& path) {
    ParameterFileResult result;
    // Each failure returns a copy of result carrying InputError and the formatted text.
    const auto fail = [&](int lineNumber, std::string_view problem) {
        result.status = ParameterFileResult::Status::InputError;
        result.error = ErrorText(path, lineNumber, problem);
        return result;
    };

    bool inGroup = false;
    int lineNumber = 0;
    std::string line;
    while (std::getline(file, line)) {
        ++lineNumber;
        const std::string_view text = Trim(line);
        // Blank lines are skipped both before the group and inside it.
        if (text.empty()) continue;
        if (!inGroup) {
            // The first non-blank line must open the group. Lines after the closing line are never
            // read.
            if (!SameWithoutCase(text, "&initial")) return fail(lineNumber, "expected the group start \"&initial\"");
            inGroup = true;
            continue;
        }
        // A normal close returns result untouched by fail.
        if (text == "/" || SameWithoutCase(text, "&end")) return result;

        // The split is at the first '=', so a value may itself contain '=', as in
        // ReportTitle='a=b'.
        const std::size_t equals = text.find('=');
        // The message quotes the line as read, untrimmed.
        if (equals == std::string_view::npos) return fail(lineNumber, "expected key=value, found \"" + line + "\"");
        const std::string_view name = Trim(text.substr(0, equals));
        const KeyDefinition* key = FindKey(name);
        if (key == nullptr) return fail(lineNumber, "unknown key \"" + std::string(name) + "\"");
        const std::string problem = StoreValue(context.settings, *key, Trim(text.substr(equals + 1)));
        if (!problem.empty()) return fail(lineNumber, problem);
    }
    if (!inGroup) return fail(lineNumber, "the group \"&initial\" is missing");
    return fail(lineNumber, "the group \"&initial\" is not closed by a line \"/\"");
}

} // namespace kro
