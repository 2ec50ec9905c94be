// Splitting import lines into fields and reading numbers and gauge numbers
// from them, on views into the line without copying it.
#pragma once

#include "hydrodata/KroImportTypes.h"

#include <QString>
#include <string_view>
#include <vector>

// The line without leading and trailing blanks and control characters.
std::string_view TrimImportText(std::string_view text);

// True when `text` begins with `prefix`, letters compared without regard to case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// The first c in text from `from` on, or npos: a plain scan, which for the few
// characters of a field costs less than a library search (a call per field of
// millions of lines).
inline std::size_t FindInField(std::string_view text, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == c) return i;
    return std::string_view::npos;
}

// The character a column delimiter stands for.
char DelimiterCharacter(TKroColumnDelimiter delimiter);

// Splits a line of a generic file: the line is trimmed, cut at the separator, each part
// trimmed and freed of enclosing quotes; a trailing empty part is not added. Runs of
// blanks count as one separator when the separator is a blank.
void SplitImportFields(std::string_view line, char separator, std::vector<std::string_view>& fields);

// Splits a line of the RDB layout at tabs: only blanks are trimmed and every part stays.
void SplitRdbFields(std::string_view line, std::vector<std::string_view>& fields);

// Reads flow values: always with the decimal point, and also with the decimal comma
// when the user's locale writes numbers with one.
class ImportNumberReader {
public:
    ImportNumberReader(); // takes the decimal notation of the current locale
    explicit ImportNumberReader(bool acceptDecimalComma) : acceptDecimalComma_(acceptDecimalComma) {}

    // False when the whole text is not one decimal number.
    bool Read(std::string_view text, double& value) const;

private:
    bool acceptDecimalComma_ = false;
};

// Reads a whole number (optional sign, digits only); false otherwise or on overflow.
bool ReadImportInteger(std::string_view text, int& value);

// Gauge numbers become file names: only letters, digits, "-" and "_" are accepted.
bool IsValidGaugeId(std::string_view gauge);

// The text of a line for a report (the file's 8-bit text taken as Latin-1).
QString ImportLineText(std::string_view line);
