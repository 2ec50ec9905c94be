// A zip archive built in memory: each part is deflated as it is added, and
// the finished archive is written to disk in one pass. Parts are deflated by
// ISA-L's igzip, several times faster than the fastest level of other
// deflaters on the workbook's long sheets, for a tenth more bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

class ZipArchiveBuffer {
public:
    // level: igzip's compression level, 0 (fastest) to 3.
    explicit ZipArchiveBuffer(int level);
    ZipArchiveBuffer(const ZipArchiveBuffer&) = delete;
    ZipArchiveBuffer& operator=(const ZipArchiveBuffer&) = delete;

    // Adds a part; raises EKroBusinessRuleMessage when it cannot be deflated.
    void Add(std::string_view name, std::string_view data);
    // The archive with its central directory.
    QByteArray Finish();

private:
    int level_;
    std::vector<std::uint8_t> levelBuffer_; // igzip's work space for its level
    QByteArray archive_;
    QByteArray directory_;
    std::uint16_t count_ = 0;
};
