// A zip archive built in memory: each part is deflated as it is added, and
// the finished archive is written to disk in one pass.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>

struct libdeflate_compressor;

class ZipArchiveBuffer {
public:
    // level: the deflate compression level, 1 (fastest) to 12.
    explicit ZipArchiveBuffer(int level);
    ~ZipArchiveBuffer();
    ZipArchiveBuffer(const ZipArchiveBuffer&) = delete;
    ZipArchiveBuffer& operator=(const ZipArchiveBuffer&) = delete;

    // Adds a part; raises EKroBusinessRuleMessage when it cannot be deflated.
    void Add(std::string_view name, std::string_view data);
    // The archive with its central directory.
    QByteArray Finish();

private:
    libdeflate_compressor* compressor_;
    QByteArray archive_;
    QByteArray directory_;
    std::uint16_t count_ = 0;
};
