// A zip archive built in memory: each part is deflated as it is added, and
// the finished archive is written to disk in one pass.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>

class ZipArchiveBuffer {
public:
    // level: the zlib compression level (1 favours speed).
    explicit ZipArchiveBuffer(int level) : level_(level) {}

    // Adds a part; raises EKroBusinessRuleMessage when zlib fails.
    void Add(std::string_view name, std::string_view data);
    // The archive with its central directory.
    QByteArray Finish();

private:
    int level_;
    QByteArray archive_;
    QByteArray directory_;
    std::uint16_t count_ = 0;
};
