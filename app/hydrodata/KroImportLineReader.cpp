// Buffered line reading for the import: one pass, no per-line allocation.
#include "hydrodata/KroImportLineReader.h"

#include "core/KroErrors.h"

#include <QFile>
#include <array>
#include <cstring>

namespace {

// Reads start in a small buffer, so that the many short files a batch or a
// preview opens cost little; a long file's reads grow it to ChunkSize, and a
// line longer than the buffer grows it beyond.
constexpr std::size_t FirstChunkSize = 16 * 1024;
// 1 MiB is the size a file that keeps filling the buffer grows it to, doubling from 16 KiB over
// six reads that fill it.
constexpr std::size_t ChunkSize = 1 << 20;

// Binary mode keeps CR and LF bytes as they are in the file, which both the line end detection and
// the line splitting count on.
std::FILE* OpenForReading(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return std::fopen(name.constData(), "rb");
}

} // namespace

ImportLineEnd DetectLineEnd(const QString& path) {
    std::FILE* file = OpenForReading(path);
    if (!file) return ImportLineEnd::LineFeed;
    std::array<char, 4096> chunk;
    ImportLineEnd result = ImportLineEnd::LineFeed;
    bool afterCarriageReturn = false;
    std::size_t total = 0;
    bool decided = false;
    // Decides at the first LF or at the byte after the first CR, carrying a CR at a chunk's end
    // into the next chunk: "a\r\nb" gives CRLF, "a\rb" gives CR and "a\nb" gives LF. It gives up
    // after MaxLineLength bytes.
    while (!decided && total < ImportLineReader::MaxLineLength) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got == 0) break;
        total += got;
        for (std::size_t i = 0; i < got; ++i) {
            if (afterCarriageReturn) {
                result = chunk[i] == '\n' ? ImportLineEnd::CarriageReturnLineFeed : ImportLineEnd::CarriageReturn;
                decided = true;
                break;
            }
            if (chunk[i] == '\n') {
                decided = true;
                break;
            }
            if (chunk[i] == '\r') afterCarriageReturn = true;
        }
    }
    if (!decided && afterCarriageReturn) result = ImportLineEnd::CarriageReturn; // file ends after CR
    std::fclose(file);
    return result;
}

ImportLineReader::ImportLineReader(const QString& path) : ImportLineReader(path, DetectLineEnd(path)) {}

ImportLineReader::ImportLineReader(const QString& path, ImportLineEnd lineEnd) : path_(path), lineEnd_(lineEnd) {
    file_ = OpenForReading(path);
    if (!file_) throw EImportException({QStringLiteral("Unable to open the file ") + path});
    buffer_.resize(FirstChunkSize);
    // Files saved by spreadsheet programs may begin with the UTF-8 byte order mark.
    Refill();
    // Skipping the mark moves only start_, so LineOffset still counts its three bytes.
    if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) start_ = 3;
}

ImportLineReader::~ImportLineReader() {
    if (file_) std::fclose(file_);
}

bool ImportLineReader::Refill() {
    if (atEof_) return false;
    if (start_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        bufferOffset_ += start_;
        end_ -= start_;
        start_ = 0;
    }
    // The buffer doubles when a line fills all of it, and also while reads keep filling it and it
    // is below ChunkSize.
    if (end_ == buffer_.size() || (lastReadFilled_ && buffer_.size() < ChunkSize)) buffer_.resize(buffer_.size() * 2);
    const std::size_t wanted = buffer_.size() - end_;
    const std::size_t got = std::fread(buffer_.data() + end_, 1, wanted, file_);
    lastReadFilled_ = got == wanted;
    end_ += got;
    if (got == 0) atEof_ = true;
    return got > 0;
}

long ImportLineReader::ReadLine(std::string_view& line) {
    line = {};
    if (stopped_) return -1;
    // CR files and CRLF files both split at CR; the LF of a CRLF pair is skipped after the line is
    // cut.
    const char terminator = lineEnd_ == ImportLineEnd::LineFeed ? '\n' : '\r';
    std::size_t searchFrom = start_;
    const char* found = nullptr;
    for (;;) {
        if (end_ > searchFrom)
            found = static_cast<const char*>(std::memchr(buffer_.data() + searchFrom, terminator, end_ - searchFrom));
        if (found) break;
        // The limit applies to unread bytes that still lack a terminator, and the message numbers
        // the line being read.
        if (end_ - start_ > MaxLineLength)
            throw EImportException({QStringLiteral("Line # %1 is longer than %2 characters; the file does not hold "
                                                   "daily records as text")
                                        .arg(lineNumber_ + 1)
                                        .arg(MaxLineLength)});
        const std::size_t scanned = end_ - start_;
        if (!Refill()) break;
        // Refill moved start_ to 0, so the search resumes past the bytes already scanned instead
        // of scanning them again.
        searchFrom = start_ + scanned;
    }
    if (!found && start_ == end_) {
        stopped_ = true;
        return -1;
    }
    // A NUL at the start of a line ends the reading for good, as the end of the file does.
    if (buffer_[start_] == '\0') {
        stopped_ = true;
        return -1;
    }
    const std::size_t lineEndAt = found ? static_cast<std::size_t>(found - buffer_.data()) : end_;
    line = std::string_view(buffer_.data() + start_, lineEndAt - start_);
    start_ = found ? lineEndAt + 1 : end_;
    if (found && lineEnd_ == ImportLineEnd::CarriageReturnLineFeed) {
        // The CR is the last byte held. start_ goes back to the line so that Refill keeps its
        // bytes. Because Refill may move or grow the buffer, the view is rebuilt from the line's
        // new place, and start_ then points past the CR.
        if (start_ == end_) {
            // The LF may be in the next chunk: keep the line in place while reading on.
            const std::size_t lineOffset = lineEndAt - line.size();
            const std::size_t lineLength = line.size();
            start_ = lineOffset;
            Refill();
            line = std::string_view(buffer_.data() + start_, lineLength);
            start_ = start_ + lineLength + 1;
        }
        if (start_ < end_ && buffer_[start_] == '\n') ++start_;
    }
    // Taken after any refill, so the line's place in the buffer plus bufferOffset_ gives its place
    // in the file.
    lineOffset_ = bufferOffset_ + static_cast<std::uint64_t>(line.data() - buffer_.data());
    ++lineNumber_;
    return static_cast<long>(line.size());
}
