// The workbook's zip writer, read back by an independent reader (unzip):
// parts that shrink, parts that cannot (random bytes, which the deflater
// stores) and an empty part come back byte for byte with their checksums.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <random>
#include <string>

#include "results/KroZipArchiveBuffer.h"

namespace {

QByteArray Unzip(const QStringList& arguments) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), arguments);
    if (!unzip.waitForFinished(20000) || unzip.exitCode() != 0) return QByteArrayLiteral("unzip failed");
    return unzip.readAllStandardOutput();
}

TEST(ZipArchiveBuffer, PartsOfEveryKindComeBackFromAnIndependentReader) {
    std::mt19937 random(14);
    std::string noise(300000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string rows;
    for (int day = 0; day < 40000; ++day) rows += "<row><c s=\"2\"><v>" + std::to_string(day) + "</v></c></row>";
    const std::pair<const char*, std::string> parts[] = {
        {"xl/worksheets/sheet1.xml", rows}, {"noise.bin", noise}, {"empty.xml", ""}, {"a.txt", "a"}};

    for (const int level : {0, 1, 3}) {
        SCOPED_TRACE(level);
        ZipArchiveBuffer archive(level);
        for (const auto& [name, data] : parts) archive.Add(name, data);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("parts.zip"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(archive.Finish());
        file.close();

        EXPECT_TRUE(Unzip({QStringLiteral("-tq"), path}).startsWith("No errors detected"));
        for (const auto& [name, data] : parts) {
            EXPECT_EQ(Unzip({QStringLiteral("-p"), path, QString::fromLatin1(name)}).toStdString(), data) << name;
        }
        if (level == 1) { // the rows shrink
            EXPECT_LT(file.size(), 300000 + static_cast<qint64>(rows.size()) / 10);
        }
    }
}

} // namespace
