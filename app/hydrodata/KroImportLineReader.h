// Reads the lines of an import file once, front to back, without copying the
// file: each line is a view into a reused buffer, valid until the next read.
#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

// How lines end, found from the first line of a file.
enum class ImportLineEnd {
    CarriageReturn = 0, // lines end at CR
    CarriageReturnLineFeed = 1, // lines end at CR, the LF after it is skipped
    LineFeed = 2, // lines end at LF
};

// The line end of a file (LF when the first line has no end at all or the file cannot be read).
ImportLineEnd DetectLineEnd(const QString& path);

class ImportLineReader {
public:
    // Longest line accepted; a longer one ends the import with an error naming the line.
    static constexpr std::size_t MaxLineLength = 4 * 1024 * 1024;

    // Opens the file and detects its line end; raises EImportException when it cannot be opened.
    explicit ImportLineReader(const QString& path);
    ImportLineReader(const QString& path, ImportLineEnd lineEnd);
    ~ImportLineReader();
    ImportLineReader(const ImportLineReader&) = delete;
    ImportLineReader& operator=(const ImportLineReader&) = delete;

    // Reads the next line into `line` (without its end) and returns its length; 0 for an
    // empty line, -1 at the end of the file or at a NUL byte at the start of a line.
    long ReadLine(std::string_view& line);

    // Number of lines read so far (the number of the line just read).
    long LineNumber() const { return lineNumber_; }

    // Where the line just read begins in the file, in bytes.
    std::uint64_t LineOffset() const { return lineOffset_; }

    ImportLineEnd LineEnd() const { return lineEnd_; }

private:
    bool Refill(); // moves the unread rest to the front and reads more; false at end of file

    std::FILE* file_ = nullptr;
    QString path_;
    ImportLineEnd lineEnd_ = ImportLineEnd::LineFeed;
    std::vector<char> buffer_;
    std::size_t start_ = 0; // first unread byte
    std::size_t end_ = 0; // one past the last byte read from the file
    bool atEof_ = false;
    bool lastReadFilled_ = false; // the last read filled the buffer: more is likely to come
    bool stopped_ = false;
    long lineNumber_ = 0;
    std::uint64_t bufferOffset_ = 0; // file offset of buffer_[0]
    std::uint64_t lineOffset_ = 0;
};
