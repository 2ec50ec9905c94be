// Zip parts in memory: local headers and raw deflate data, then the
// central directory. Every part carries the date 1 January 1980.
#include "results/KroZipArchiveBuffer.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <limits>

#include "core/KroErrors.h"

namespace {

constexpr std::uint16_t VersionNeeded = 20;
constexpr std::uint16_t Deflated = 8;
constexpr std::uint16_t FirstDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01

void Put16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>(value >> 8));
}

void Put32(QByteArray& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xffff));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

[[noreturn]] void ThrowZipError() {
    throw EKroBusinessRuleMessage(QStringLiteral("Zip error while creating the xlsx file."));
}

// The fields that the local header and the directory entry share.
void PutCommonFields(QByteArray& out, std::uint32_t crc, std::uint32_t packed, std::uint32_t size,
                     std::uint16_t nameLength) {
    Put16(out, VersionNeeded);
    Put16(out, 0); // flags
    Put16(out, Deflated);
    Put16(out, 0); // time
    Put16(out, FirstDosDate);
    Put32(out, crc);
    Put32(out, packed);
    Put32(out, size);
    Put16(out, nameLength);
    Put16(out, 0); // extra field
}

// The work space igzip needs at a level.
size_t LevelBufferSize(int level) {
    switch (level) {
    case 0: return ISAL_DEF_LVL0_DEFAULT;
    case 1: return ISAL_DEF_LVL1_DEFAULT;
    case 2: return ISAL_DEF_LVL2_DEFAULT;
    case 3: return ISAL_DEF_LVL3_DEFAULT;
    default: ThrowZipError();
    }
}

// Deflates data into out (raw deflate, one stream); the bytes written, or
// zero when out is too small.
size_t Deflate(std::string_view data, int level, std::vector<std::uint8_t>& levelBuffer, char* out, size_t room) {
    isal_zstream stream;
    isal_deflate_stateless_init(&stream);
    stream.level = static_cast<std::uint32_t>(level);
    stream.level_buf = levelBuffer.empty() ? nullptr : levelBuffer.data();
    stream.level_buf_size = static_cast<std::uint32_t>(levelBuffer.size());
    stream.gzip_flag = IGZIP_DEFLATE;
    stream.flush = NO_FLUSH;
    stream.end_of_stream = 1;
    stream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<std::uint32_t>(data.size());
    stream.next_out = reinterpret_cast<std::uint8_t*>(out);
    stream.avail_out = static_cast<std::uint32_t>(room);
    const int status = isal_deflate_stateless(&stream);
    if (status == STATELESS_OVERFLOW) return 0;
    if (status != COMP_OK) ThrowZipError();
    return stream.total_out;
}

} // namespace

ZipArchiveBuffer::ZipArchiveBuffer(int level) : level_(level), levelBuffer_(LevelBufferSize(level)) {}

void ZipArchiveBuffer::Add(std::string_view name, std::string_view data) {
    if (data.size() > std::numeric_limits<std::uint32_t>::max() / 2 || count_ == 0xffff) ThrowZipError();
    const auto size = static_cast<std::uint32_t>(data.size());
    const auto nameLength = static_cast<std::uint16_t>(name.size());
    const std::uint32_t crc = libdeflate_crc32(0, data.data(), data.size());

    // Room for the part stored in blocks, as the deflater falls back to for
    // data it cannot shrink; twice that when even this is not enough.
    const qsizetype offset = archive_.size();
    const qsizetype dataStart = offset + 30 + nameLength;
    size_t packedSize = 0;
    for (size_t room = data.size() + data.size() / 16 + 1024; packedSize == 0; room *= 2) {
        if (room > std::numeric_limits<std::uint32_t>::max()) ThrowZipError();
        archive_.resize(dataStart + static_cast<qsizetype>(room));
        packedSize = Deflate(data, level_, levelBuffer_, archive_.data() + dataStart, room);
    }
    const auto packed = static_cast<std::uint32_t>(packedSize);
    archive_.resize(dataStart + packed);

    QByteArray header;
    header.reserve(30 + nameLength);
    Put32(header, 0x04034b50);
    PutCommonFields(header, crc, packed, size, nameLength);
    header.append(name.data(), nameLength);
    std::copy(header.cbegin(), header.cend(), archive_.begin() + offset);

    Put32(directory_, 0x02014b50);
    Put16(directory_, VersionNeeded); // made by
    PutCommonFields(directory_, crc, packed, size, nameLength);
    Put16(directory_, 0); // comment
    Put16(directory_, 0); // disk
    Put16(directory_, 0); // internal attributes
    Put32(directory_, 0); // external attributes
    Put32(directory_, static_cast<std::uint32_t>(offset));
    directory_.append(name.data(), nameLength);
    ++count_;
}

QByteArray ZipArchiveBuffer::Finish() {
    const auto directoryOffset = static_cast<std::uint32_t>(archive_.size());
    archive_.append(directory_);
    Put32(archive_, 0x06054b50);
    Put16(archive_, 0); // this disk
    Put16(archive_, 0); // disk of the directory
    Put16(archive_, count_);
    Put16(archive_, count_);
    Put32(archive_, static_cast<std::uint32_t>(directory_.size()));
    Put32(archive_, directoryOffset);
    Put16(archive_, 0); // comment
    return std::move(archive_);
}
