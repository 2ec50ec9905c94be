// Builds the parameter file's lines in the order the engine's reader expects
// and writes them; see KroParameterFile.h.
#include "projects/KroParameterFile.h"

#include "core/KroFileFunctions.h"
#include "core/KroTexts.h"

#include <QDir>
#include <QRandomGenerator>
#include <limits>

namespace {

// The engine's booleans are the single letters T and F.
QString Bool(bool value) { return value ? QStringLiteral("T") : QStringLiteral("F"); }

QString Int(int value) { return QString::number(value); }

// Gives a quoted path of a fixed file name inside the folder, with the platform's separators, so
// every file key points into that one folder.
QString FileIn(const QString& folder, const char* name) {
    return KroParameterQuoted(QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(name))));
}

// Each flood group always writes four keys under its prefix. An undefined flood writes NoneDefined
// and three zeros. A defined flood writes only the value that matches its unit as nonzero.
void AddFloodLines(QStringList& lines, const QString& prefix, bool defined, int unit, double flowRate, double percent,
                   double yearReturn) {
    if (!defined) {
        lines << prefix + QStringLiteral("Type=NoneDefined") << prefix + QStringLiteral("FlowRate=0")
              << prefix + QStringLiteral("Percent=0") << prefix + QStringLiteral("ReturnIntvlYears=0");
        return;
    }
    lines << prefix + QStringLiteral("Type=") + KroParameterQuoted(ThresholdUnitName(unit));
    // Writes the three value keys in the same order as the undefined branch, so both branches
    // produce the same key sequence.
    const auto add = [&](double rate, double pct, double years) {
        lines << prefix + QStringLiteral("FlowRate=") + KroParameterNumber(rate)
              << prefix + QStringLiteral("Percent=") + KroParameterNumber(pct)
              << prefix + QStringLiteral("ReturnIntvlYears=") + KroParameterNumber(years);
    };
    // Percent of low flows is not offered for floods: such a file carries no value lines.
    if (unit == KroThresholdFlowRate)
        add(flowRate, 0, 0);
    else if (unit == KroThresholdPctDailyFlows)
        add(0, percent, 0);
    else if (unit == KroThresholdReturnInterval)
        add(0, 0, yearReturn);
}

// The high-flow threshold is always written. The low-flow and rate-of-change keys carry values
// only under advanced calibration, and are otherwise NoneDefined and zeros, so the set of keys
// never changes.
void AddHighLowFlowLines(QStringList& lines, const KroAnalysisSettings& s) {
    lines << QStringLiteral("HighFlowThresholdType=") + KroParameterQuoted(ThresholdUnitName(s.HighFlowExceedsUnits));
    // Any unit other than flow rate goes through the Percent key. For example, a flow-rate unit
    // with rate 120 writes FlowRate=120 and Percent=0, while a percent unit writes FlowRate=0 and
    // its percent.
    const bool highAsRate = s.HighFlowExceedsUnits == KroThresholdFlowRate;
    lines << QStringLiteral("HighFlowThresholdFlowRate=") +
            KroParameterNumber(highAsRate ? s.HighFlowExceedsFlowRate : 0)
          << QStringLiteral("HighFlowThresholdPercent=") + KroParameterNumber(highAsRate ? 0 : s.HighFlowExceedsPct);
    if (!s.AdvancedCalibrationFlag) {
        lines << QStringLiteral("LowFlowThresholdType=NoneDefined") << QStringLiteral("LowFlowThresholdFlowRate=0")
              << QStringLiteral("LowFlowThresholdPercent=0") << QStringLiteral("HighFlowStartRateThresholdPercent=0")
              << QStringLiteral("HighFlowEndRateThresholdPercent=0");
        return;
    }
    // The low-flow threshold is filled from the HighFlowBelow fields, with the same rule that a
    // non-rate unit is written as a percent.
    lines << QStringLiteral("LowFlowThresholdType=") + KroParameterQuoted(ThresholdUnitName(s.HighFlowBelowUnits));
    const bool lowAsRate = s.HighFlowBelowUnits == KroThresholdFlowRate;
    // The start and end rate-of-change percents are written as they are, whatever the unit.
    lines << QStringLiteral("LowFlowThresholdFlowRate=") + KroParameterNumber(lowAsRate ? s.HighFlowBelowFlowRate : 0)
          << QStringLiteral("LowFlowThresholdPercent=") + KroParameterNumber(lowAsRate ? 0 : s.HighFlowBelowPct)
          << QStringLiteral("HighFlowStartRateThresholdPercent=") + KroParameterNumber(s.HighFlowStartPct)
          << QStringLiteral("HighFlowEndRateThresholdPercent=") + KroParameterNumber(s.HighFlowDecreasesPct);
}

// Three value keys are written. Only the one matching the unit is nonzero. Any unit that is
// neither flow rate nor percent of daily flows falls to the low-flows percent.
void AddExtremeLowFlowLines(QStringList& lines, const KroAnalysisSettings& s) {
    if (!s.ExtremeLowFlowDefinedFlag) {
        lines << QStringLiteral("ExtremeLowFlowType=NoneDefined") << QStringLiteral("ExtremeLowFlowFlowRate=0")
              << QStringLiteral("ExtremeLowFlowDailyFlowPercent=0")
              << QStringLiteral("ExtremeLowFlowLowFlowsPercent=0");
        return;
    }
    const int unit = s.ExtremeLowFlowUnits;
    lines << QStringLiteral("ExtremeLowFlowType=") + KroParameterQuoted(ThresholdUnitName(unit));
    lines << QStringLiteral("ExtremeLowFlowFlowRate=") +
            KroParameterNumber(unit == KroThresholdFlowRate ? s.ExtremeLowFlowFlowRate : 0)
          << QStringLiteral("ExtremeLowFlowDailyFlowPercent=") +
            KroParameterNumber(unit == KroThresholdPctDailyFlows ? s.ExtremeLowFlowPctDailyFlows : 0)
          << QStringLiteral("ExtremeLowFlowLowFlowsPercent=") +
            KroParameterNumber(
                 unit != KroThresholdFlowRate && unit != KroThresholdPctDailyFlows ? s.ExtremeLowFlowPctLowFlows : 0);
}

} // namespace

// Zero, including negative zero, short-circuits to "0". Other values try 'g' with 15 significant
// digits first, so 0.25 stays "0.25" and 1500 stays "1500".
QString KroParameterNumber(double value) {
    if (value == 0) return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    // Only when 'g' would use an exponent does the value switch to 15 fixed decimals with trailing
    // zeros cut. For example, 1e-07 becomes "0.000000100000000" and then "0.0000001".
    if (!text.contains(QLatin1Char('e'))) return text;
    // Very small or very large values: fixed notation, trailing zeros dropped.
    text = QString::number(value, 'f', 15);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // When every decimal was zero, the bare point is also dropped. For example, 1e20 ends as
    // "100000000000000000000".
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

QString KroParameterQuoted(const QString& text) {
    QString value = text;
    // CR LF is replaced first so that a pair becomes one blank rather than two. The lone CR and LF
    // replacements then catch the rest.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Apostrophes are doubled only after the line breaks are gone. For example, It's becomes
    // 'It''s'.
    value.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Items are trimmed, empty items are skipped, and items that do not parse as integers are silently
// dropped. For example, " 1985,,x,1990" with offset 400 gives "2385,2390", and an empty list gives
// an empty string.
QString KroShiftYearList(const QString& years, int offset) {
    QStringList shifted;
    for (const QString& item : years.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int year = item.trimmed().toInt(&ok);
        if (ok) shifted << QString::number(year + offset);
    }
    return shifted.join(QLatin1Char(','));
}

// The lower bound 1 keeps 0 out, because the file writer treats 0 as no seed. The upper bound is
// exclusive, so the largest int is never drawn.
int KroDrawRandomSeed() { return QRandomGenerator::global()->bounded(1, std::numeric_limits<int>::max()); }

// The file opens with an "&initial" line and closes with a "/" line. Everything in between is
// key=value lines whose order is fixed by the sequence of appends below.
QStringList KroParameterFileLines(const KroParameterFileValues& v) {
    const KroAnalysisSettings& s = v.Settings;
    // The statistics type picks which pulse and RVA settings apply. The same value is then written
    // to both the Hi and the Lo key of each pair.
    const bool parametric = s.StatisticsType == KroParametricStatistics;
    const double pulse = parametric ? s.ParmFlowPulseThreshholds : s.NonParmFlowPulseThreshholds;
    const double rva = parametric ? s.ParmRVACategoryBoundary : s.NonParmRVACategoryBoundary;

    QStringList lines;
    // With one data file, the second normalization factor is written as 999999, the same number
    // the file gives as MissingFlowValue.
    lines << QStringLiteral("&initial") << QStringLiteral("FlowDataFileName=") + FileIn(v.Folder, "input.dat")
          << QStringLiteral("OutSCOFileName=") + FileIn(v.Folder, "output.sco")
          << QStringLiteral("OutPCTFileName=") + FileIn(v.Folder, "output.pct")
          << QStringLiteral("OutSUMFileName=") + FileIn(v.Folder, "output.ann")
          << QStringLiteral("OutRVAFileName=") + FileIn(v.Folder, "output.rva")
          << QStringLiteral("OutBAWFileName=") + FileIn(v.Folder, "output.baw")
          << QStringLiteral("OutLSQFileName=") + FileIn(v.Folder, "output.lsq")
          << QStringLiteral("OutMSGFileName=") + FileIn(v.Folder, "output.msg")
          << QStringLiteral("OutFDCFileName=") + FileIn(v.Folder, "output.fdc")
          << QStringLiteral("ReportTitle=") + KroParameterQuoted(s.ReportTitle)
          << QStringLiteral("TwoPeriodAnalysisFlag=") + Bool(s.AnalysisType == KroTwoPeriodAnalysis)
          << QStringLiteral("ParametricAnalysisFlag=") + Bool(parametric)
          << QStringLiteral("ImpactYear=") + Int(v.ImpactYear)
          << QStringLiteral("PreImpactBeginYear=") + Int(v.PreImpactBeginYear)
          << QStringLiteral("PreImpactEndYear=") + Int(v.PreImpactEndYear)
          << QStringLiteral("PostImpactBeginYear=") + Int(v.PostImpactBeginYear)
          << QStringLiteral("PostImpactEndYear=") + Int(v.PostImpactEndYear)
          << QStringLiteral("HiPulseLvl=") + KroParameterNumber(pulse)
          << QStringLiteral("LoPulseLvl=") + KroParameterNumber(pulse)
          << QStringLiteral("HiRVAlim=") + KroParameterNumber(rva)
          << QStringLiteral("LoRVALim=") + KroParameterNumber(rva)
          << QStringLiteral("AnalysisLimitBeginWaterDay=") + Int(v.LimitBeginWaterDay)
          << QStringLiteral("AnalysisLimitEndWaterDay=") + Int(v.LimitEndWaterDay)
          << QStringLiteral("DataNormalizationFactor=") + KroParameterNumber(s.DivideBy)
          << QStringLiteral("DataNormalizationFactor2=") + KroParameterNumber(v.TwoDataFiles ? s.DevideBy2nd : 999999)
          << QStringLiteral("WaterYearBeginDay=") + Int(v.WaterYearBeginDay)
          << QStringLiteral("InterpolateWarningDays=") + Int(s.WarningDays) << QStringLiteral("MissingFlowValue=999999")
          << QStringLiteral("SeasonOneBeginDay=") + Int(v.SeasonOneBeginDay)
          << QStringLiteral("SeasonOneEndDay=") + Int(v.SeasonOneEndDay)
          << QStringLiteral("SeasonTwoBeginDay=") + Int(v.SeasonTwoBeginDay)
          << QStringLiteral("SeasonTwoEndDay=") + Int(v.SeasonTwoEndDay)
          << QStringLiteral("EFCAdvancedCalibrationFlag=") + Bool(s.AdvancedCalibrationFlag);
    // The threshold groups follow the general keys in a fixed order: high and low flows, small
    // flood, large flood, extreme low flow.
    AddHighLowFlowLines(lines, s);
    AddFloodLines(lines, QStringLiteral("SmallFlood"), s.SmallFloodDefinedFlag, s.SmallFloodUnits, s.SmallFloodFlowRate,
                  s.SmallFloodPctDailyFlows, s.SmallFloodYearReturn);
    AddFloodLines(lines, QStringLiteral("LargeFlood"), s.LargeFloodDefinedFlag, s.LargeFloodUnits, s.LargeFloodFlowRate,
                  s.LargeFloodPctDailyFlows, s.LargeFloodYearReturn);
    AddExtremeLowFlowLines(lines, s);
    // The excluded-year lists are quoted as given, so a two-file caller must pass
    // PostExcludedYears already shifted.
    lines << QStringLiteral("PreExcludedYears=") + KroParameterQuoted(v.PreExcludedYears)
          << QStringLiteral("PostExcludedYears=") + KroParameterQuoted(v.PostExcludedYears);
    // The seed key appears only for non-parametric runs with a nonzero seed, and is otherwise
    // absent rather than zero.
    if (!parametric && v.RandomSeed != 0) lines << QStringLiteral("RandomSeed=") + Int(v.RandomSeed);
    // The closing slash is always the last line, after the optional seed.
    lines << QStringLiteral("/");
    return lines;
}

QByteArray KroTextLinesBytes(const QStringList& lines) {
    QByteArray bytes;
    // Each line is encoded in the local 8-bit encoding and ends with CR LF, the last line
    // included.
    for (const QString& line : lines) bytes += line.toLocal8Bit() + "\r\n";
    return bytes;
}

void KroWriteTextLines(const QString& path, const QStringList& lines) {
    WriteWholeFile(path, KroTextLinesBytes(lines));
}
