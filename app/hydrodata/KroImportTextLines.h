// Reads lines from pieces of text held in memory (a gauge's block of a
// multi-gauge file: its header lines, then its runs of data lines), with the
// calls of ImportLineReader, so that one parser serves both.
#pragma once

#include "hydrodata/KroImportLineReader.h"

#include <cstring>
#include <string_view>
#include <vector>

// Lines of text ended as `lineEnd` says; the last line of a piece ends at the
// piece's end, so a piece holds at least one line.
struct ImportTextPiece {
    std::string_view text;
    ImportLineEnd lineEnd = ImportLineEnd::LineFeed;
};

class ImportTextLines {
public:
    // The pieces' texts must outlive the reader.
    explicit ImportTextLines(const std::vector<ImportTextPiece>& pieces) : pieces_(pieces) {}

    // The next line (without its end) and its length; -1 after the last line.
    long ReadLine(std::string_view& line) {
        while (piece_ < pieces_.size() && position_ > pieces_[piece_].text.size()) {
            ++piece_;
            position_ = 0;
        }
        if (piece_ == pieces_.size()) {
            line = {};
            return -1;
        }
        const ImportTextPiece& piece = pieces_[piece_];
        const char terminator = piece.lineEnd == ImportLineEnd::LineFeed ? '\n' : '\r';
        const char* begin = piece.text.data() + position_;
        const std::size_t rest = piece.text.size() - position_;
        const auto* found = static_cast<const char*>(std::memchr(begin, terminator, rest));
        const std::size_t length = found ? static_cast<std::size_t>(found - begin) : rest;
        line = std::string_view(begin, length);
        position_ += length + 1; // past the end of the piece after its last line
        if (found && piece.lineEnd == ImportLineEnd::CarriageReturnLineFeed && position_ < piece.text.size() &&
            piece.text[position_] == '\n')
            ++position_;
        ++lineNumber_;
        return static_cast<long>(length);
    }

    // Number of lines read so far (the number of the line just read).
    long LineNumber() const { return lineNumber_; }

private:
    const std::vector<ImportTextPiece>& pieces_;
    std::size_t piece_ = 0;
    std::size_t position_ = 0;
    long lineNumber_ = 0;
};
