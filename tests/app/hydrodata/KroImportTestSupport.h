// Files for the import tests: a scratch folder for small files written by a
// test, the copied fixtures and the real USGS records.
#pragma once

#include "hydrodata/KroImportDates.h"
#include "hydrodata/KroImportTypes.h"

#include "../support/TestFixture.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>

namespace import_test {

class Scratch {
public:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Folder() const { return dir_.path(); }
    QString Write(const QString& name, const QByteArray& content) const {
        QFile file(Path(name));
        if (file.open(QIODevice::WriteOnly)) file.write(content);
        return Path(name);
    }

private:
    QTemporaryDir dir_;
};

inline QString FixtureFile(const char* name) {
    return RequiredFixture(QStringLiteral(KRO_TEST_DATA_DIR "/app/import/") + QLatin1String(name));
}

inline std::string FirstDate(const ImportedDays& days) {
    return days.Empty() ? "" : ImportIsoDate(days.Days().front().day);
}
inline std::string LastDate(const ImportedDays& days) {
    return days.Empty() ? "" : ImportIsoDate(days.Days().back().day);
}

} // namespace import_test
