// Fixed-width report fields. Every report file is built from lines of
// right-justified fields (integers, fixed and exponent reals, logicals, texts)
// ended by CR LF; the application parses them by column, so widths are exact.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kro {

// Builds one report line field by field. Methods append and return *this.
class ReportLine {
public:
    ReportLine& I(long long value, int width); // Iw
    ReportLine& F(double value, int width, int decimals); // Fw.d
    ReportLine& E(double value, int width, int decimals); // Ew.d
    ReportLine& L(bool value, int width); // Lw
    ReportLine& A(std::string_view text, int width); // Aw: right-justified or cut
    ReportLine& A(std::string_view text); // A: full stored length
    ReportLine& X(int blanks); // nX / TRn
    ReportLine& Centred(std::string_view text, int width); // centred in width columns

    // The line so far; a gap at its end is not part of it.
    const std::string& Text() const { return text_; }
    void Clear() {
        text_.clear();
        pendingBlanks_ = 0;
    }

private:
    void FlushBlanks();

    std::string text_;
    int pendingBlanks_ = 0;
};

// Field writers appending one field to a line.
void AppendI(std::string& line, long long value, int width);
void AppendF(std::string& line, double value, int width, int decimals);
void AppendE(std::string& line, double value, int width, int decimals);

// Field formatters, usable on their own (messages are built with them too).
std::string FormatI(long long value, int width);
std::string FormatF(double value, int width, int decimals);
std::string FormatE(double value, int width, int decimals);

// The text without its trailing blanks (settings hold blank-padded texts).
std::string_view TrimTrailingBlanks(std::string_view text);

// A report file being written: lines end with CR LF. The file is created anew;
// trailing blanks of the path are not part of the name. Lines are gathered in
// a buffer and written in large blocks.
class ReportFile {
public:
    ReportFile() = default;
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void WriteLine(std::string_view text);
    void WriteLine(const ReportLine& line) { WriteLine(line.Text()); }
    void WriteEmptyLine() { WriteLine(std::string_view{}); }
    void Close();

private:
    static constexpr std::size_t BufferSize = 1 << 16;
    void Flush();

    std::FILE* file_ = nullptr;
    std::string buffer_;
};

} // namespace kro
