// Paths of the files the tests read from the repository: the real USGS records
// of tests/data/real and the small fixtures of tests/data. A missing file
// throws, so the test fails with a message naming it instead of reading nothing.
#pragma once

#include <QFileInfo>
#include <QString>
#include <stdexcept>

inline QString RequiredFixture(const QString& path) {
    if (!QFileInfo::exists(path)) throw std::runtime_error("test fixture missing: " + path.toStdString());
    return path;
}

inline QString RealRecord(const char* name) {
    return RequiredFixture(QStringLiteral(KRO_REAL_DATA_DIR "/") + QLatin1String(name));
}
