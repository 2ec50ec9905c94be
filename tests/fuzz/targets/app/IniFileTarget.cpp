// Settings files through the ini reader: every section and key read back in
// each of the value forms the program asks for, then one key written.
#include "../../FuzzTargets.h"
#include "AppScratch.h"

#include "core/TKroIniFile.h"

#include <QDir>
#include <QFile>

namespace kro::fuzz {

void IniFile(std::string_view input) {
    static const QString path = [] {
        QDir().mkpath(ScratchRoot());
        return ScratchRoot() + QStringLiteral("/settings.ini");
    }();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        file.write(input.data(), static_cast<qint64>(input.size()));
    }
    TKroIniFile ini(path);
    for (const QString& section : ini.ReadSections()) {
        for (const QString& key : ini.ReadSection(section)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
            const double number = ini.ReadFloat(section, key, 0.0);
            TKroIniFile::FloatText(number);
            TKroIniFile::SingleText(static_cast<float>(number));
            // Dates are shown and written back as the program does with them.
            TKroIniFile::DateText(ini.ReadDate(section, key, KroNullDate));
            const KroDateTime stamp = ini.ReadDateTime(section, key, KroNullDate);
            TKroIniFile::DateTimeText(stamp);
            KroToQDateTime(stamp);
        }
    }
    ini.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("value"));
}

} // namespace kro::fuzz
