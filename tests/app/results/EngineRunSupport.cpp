// Daily flow file, parameter file and engine run for the results tests.
#include "EngineRunSupport.h"

#include "../support/TestFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <map>

namespace results_test {
namespace {

// Water days count from this Julian day. JulianDay(1 October) is 275, so 1 October lands in slot 0
// of a water year and 30 September in slot 365.
constexpr int WaterYearBeginDay = 275; // 1 October
// Fills every slot that no record reaches. The parameter file declares the same value as
// MissingFlowValue=999999, so the engine takes such days as missing.
constexpr float MissingFlow = 999999.0f;
// Marks the 29 February slot of a water year whose February has no such day, so that slot stays
// distinct from a missing measurement.
constexpr float NoDay = -999999.0f;

// Always counts on the leap year 1996, so each month and day keeps one number whatever the year. 1
// March is 61 and 1 October is 275 in every year, and 29 February (60) keeps a place.
int JulianDay(const QDate& date) { return QDate(1996, date.month(), date.day()).dayOfYear(); }

// 1.250000000E+1 right-aligned in 18 columns.
QByteArray FlowCell(float flow) {
    char buffer[40];
    // "%.9E" gives a two-digit exponent, as in 1.250000000E+01 for 12.5.
    std::snprintf(buffer, sizeof buffer, "%.9E", static_cast<double>(flow));
    QByteArray text(buffer);
    const qsizetype e = text.indexOf('E');
    const int exponent = text.mid(e + 1).toInt();
    // The exponent is read as an integer and written back without its leading zero: E+01 becomes
    // E+1, E+00 becomes E+0 and E-03 becomes E-3. rightJustified pads on the left and never cuts,
    // so the 15-character -9.999990000E+5 gets three spaces.
    text = text.left(e + 1) + (exponent < 0 ? "-" : "+") + QByteArray::number(std::abs(exponent));
    return text.rightJustified(18);
}

void WriteDailyFlowFile(const QString& path, const std::vector<DatedFlow>& record, int firstYear, int lastYear) {
    // Holds one 366-slot column per water year label in a sorted map, so the columns come out in
    // year order. Labels outside firstYear..lastYear never get a column.
    std::map<int, std::array<float, 366>> years;
    for (int label = firstYear; label <= lastYear; ++label) {
        auto& days = years[label];
        days.fill(MissingFlow);
        // Water day 152 is 29 February; water year label - 1 + 1 holds it in calendar year label.
        if (!QDate::isLeapYear(label)) days[151] = NoDay;
    }
    // A day goes to the water year ending in the following September. 15 October 1999 has Julian
    // day 289 ≥ 275, so it gets label 2000 and slot (289 - 275 + 366) % 366 = 14. 15 March 2000
    // has day 75, label 2000 and slot 166. Days of years outside the range are dropped, and a date
    // given twice keeps its last flow.
    for (const DatedFlow& day : record) {
        const int julian = JulianDay(day.Date);
        const int label = day.Date.year() + (julian >= WaterYearBeginDay ? 1 : 0);
        const auto found = years.find(label);
        if (found == years.end()) continue;
        found->second[static_cast<size_t>((julian - WaterYearBeginDay + 366) % 366)] = static_cast<float>(day.Flow);
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray text;
    // The first row holds the year labels in 18-wide cells, the same width as the flow cells, so
    // each label sits over its column.
    for (const auto& [label, days] : years) text += QByteArray::number(label).rightJustified(18);
    text += "\r\n";
    // Then come 366 rows, one per water day, each with one cell per year and ending in CR LF.
    for (size_t day = 0; day < 366; ++day) {
        for (const auto& [label, days] : years) text += FlowCell(days[day]);
        text += "\r\n";
    }
    file.write(text);
}

// Writes the engine's namelist: &initial first and / last, one key=value per line ending in CR LF,
// with every file path inside folder.
void WriteParameterFile(const QString& folder, const EngineAnalysis& analysis) {
    QFile file(QDir(folder).filePath(QStringLiteral("input.par")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&file);
    const auto line = [&](const QString& text) { out << text << "\r\n"; };
    const auto path = [&](const char* name) { return QDir(folder).filePath(QLatin1String(name)); };
    const auto flag = [](bool value) { return value ? QStringLiteral("T") : QStringLiteral("F"); };
    line(QStringLiteral("&initial"));
    line(QStringLiteral("FlowDataFileName=") + path("input.dat"));
    // Each of the eight output keys gets a file in folder; the map is built once and looked up
    // with at() by the same key.
    for (const char* key : {"SCO", "PCT", "SUM", "RVA", "BAW", "LSQ", "MSG", "FDC"}) {
        static const std::map<QString, QString> names{
            {"SCO", "output.sco"}, {"PCT", "output.pct"}, {"SUM", "output.ann"}, {"RVA", "output.rva"},
            {"BAW", "output.baw"}, {"LSQ", "output.lsq"}, {"MSG", "output.msg"}, {"FDC", "output.fdc"}};
        line(QStringLiteral("Out%1FileName=%2")
                 .arg(QLatin1String(key), QDir(folder).filePath(names.at(QLatin1String(key)))));
    }
    line(QStringLiteral("ReportTitle='Neuse River near Clayton'"));
    line(QStringLiteral("TwoPeriodAnalysisFlag=") + flag(analysis.TwoPeriod));
    line(QStringLiteral("ParametricAnalysisFlag=") + flag(analysis.Parametric));
    // Two periods split at the impact year: FirstYear 1896, ImpactYear 1950 and LastYear 2000 give
    // 1896–1949 before and 1950–2000 after. One period puts all years in the pre-impact span and
    // zeros the impact and post-impact years.
    if (analysis.TwoPeriod) {
        line(QStringLiteral("ImpactYear=%1").arg(analysis.ImpactYear));
        line(QStringLiteral("PreImpactBeginYear=%1").arg(analysis.FirstYear));
        line(QStringLiteral("PreImpactEndYear=%1").arg(analysis.ImpactYear - 1));
        line(QStringLiteral("PostImpactBeginYear=%1").arg(analysis.ImpactYear));
        line(QStringLiteral("PostImpactEndYear=%1").arg(analysis.LastYear));
    } else {
        line(QStringLiteral("ImpactYear=0"));
        line(QStringLiteral("PreImpactBeginYear=%1").arg(analysis.FirstYear));
        line(QStringLiteral("PreImpactEndYear=%1").arg(analysis.LastYear));
        line(QStringLiteral("PostImpactBeginYear=0"));
        line(QStringLiteral("PostImpactEndYear=0"));
    }
    // Both pulse levels and both RVA limits follow the statistics type: 1 when parametric,
    // otherwise 25 and 17.
    const QString level = analysis.Parametric ? QStringLiteral("1") : QStringLiteral("25");
    const QString limit = analysis.Parametric ? QStringLiteral("1") : QStringLiteral("17");
    line(QStringLiteral("HiPulseLvl=") + level);
    line(QStringLiteral("LoPulseLvl=") + level);
    line(QStringLiteral("HiRVAlim=") + limit);
    line(QStringLiteral("LoRVALim=") + limit);
    for (const char* fixed : {"AnalysisLimitBeginWaterDay=1", "AnalysisLimitEndWaterDay=366",
                              "DataNormalizationFactor=1", "DataNormalizationFactor2=999999", "WaterYearBeginDay=275",
                              "InterpolateWarningDays=10", "MissingFlowValue=999999"})
        line(QLatin1String(fixed));
    // Two seasons split the water year at Julian day 92. Season one runs from 275 through 91
    // across 1 January, and season two from 92 through 274. A single season covers 275 through
    // 274, the whole year.
    if (analysis.TwoSeasons) {
        for (const char* season :
             {"SeasonOneBeginDay=275", "SeasonOneEndDay=91", "SeasonTwoBeginDay=92", "SeasonTwoEndDay=274"})
            line(QLatin1String(season));
    } else {
        for (const char* season :
             {"SeasonOneBeginDay=275", "SeasonOneEndDay=274", "SeasonTwoBeginDay=0", "SeasonTwoEndDay=0"})
            line(QLatin1String(season));
    }
    // These settings are the same for every run; the closing "/" ends the namelist.
    for (const char* fixed : {"EFCAdvancedCalibrationFlag=F",
                              "HighFlowThresholdType='PctDailyFlows'",
                              "HighFlowThresholdFlowRate=0",
                              "HighFlowThresholdPercent=75",
                              "LowFlowThresholdType=NoneDefined",
                              "LowFlowThresholdFlowRate=0",
                              "LowFlowThresholdPercent=0",
                              "HighFlowStartRateThresholdPercent=0",
                              "HighFlowEndRateThresholdPercent=0",
                              "SmallFloodType='ReturnInterval'",
                              "SmallFloodFlowRate=0",
                              "SmallFloodPercent=0",
                              "SmallFloodReturnIntvlYears=2",
                              "LargeFloodType='ReturnInterval'",
                              "LargeFloodFlowRate=0",
                              "LargeFloodPercent=0",
                              "LargeFloodReturnIntvlYears=10",
                              "ExtremeLowFlowType='PctDailyFlows'",
                              "ExtremeLowFlowFlowRate=0",
                              "ExtremeLowFlowDailyFlowPercent=10",
                              "ExtremeLowFlowLowFlowsPercent=0",
                              "PreExcludedYears=''",
                              "PostExcludedYears=''",
                              "/"})
        line(QLatin1String(fixed));
}

} // namespace

// Reads comma-separated lines after one header line: an ISO date in the third field and the flow
// in the fourth. Lines with fewer than four fields are skipped, and a file that cannot be opened
// gives an empty record.
std::vector<DatedFlow> ReadNeuseRecord() {
    std::vector<DatedFlow> record;
    QFile file(RealRecord("csv-02087500-neuse-clayton-falls-lake.csv"));
    if (!file.open(QIODevice::ReadOnly)) return record;
    file.readLine(); // header
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        if (fields.size() < 4) continue;
        record.push_back({QDate::fromString(QString::fromLatin1(fields[2]), Qt::ISODate), fields[3].toDouble()});
    }
    return record;
}

// No header line is skipped here. Instead, any line whose third field is not an ISO date or whose
// fourth is not a number is left out, which also drops header and comment lines.
std::vector<DatedFlow> ReadFrenchBroadRecord() {
    std::vector<DatedFlow> record;
    QFile file(RealRecord("usgs-olddv-03451500-french-broad-1895-2000.txt"));
    if (!file.open(QIODevice::ReadOnly)) return record;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split('\t');
        if (fields.size() < 4) continue;
        const QDate date = QDate::fromString(QString::fromLatin1(fields[2]), Qt::ISODate);
        bool isNumber = false;
        const double flow = fields[3].toDouble(&isNumber);
        if (date.isValid() && isNumber) record.push_back({date, flow});
    }
    return record;
}

// The daily flow file must be input.dat, the name the parameter file gives as FlowDataFileName.
bool RunEngine(const QString& folder, const std::vector<DatedFlow>& record, const EngineAnalysis& analysis) {
    WriteDailyFlowFile(QDir(folder).filePath(QStringLiteral("input.dat")), record, analysis.FirstYear,
                       analysis.LastYear);
    WriteParameterFile(folder, analysis);
    QProcess engine;
    engine.setWorkingDirectory(folder);
    // The engine gets the parameter file path as its only argument and runs with folder as its
    // working directory.
    engine.start(QStringLiteral(KROCALC_PATH), {QDir(folder).filePath(QStringLiteral("input.par"))});
    // Waits at most 120000 ms, two minutes. Returns true only when the process ended in that time
    // and did not crash.
    return engine.waitForFinished(120000) && engine.exitStatus() == QProcess::NormalExit;
}

} // namespace results_test
