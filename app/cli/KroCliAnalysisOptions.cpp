// The analysis options of kro: one option per row of the model's settings
// table (named by its key), the kind and year options, the excluded years and
// a settings file; and the "key: value" description that uses the keys.
#include "cli/KroCliAnalysisOptions.h"

#include "cli/KroCliCommand.h"
#include "core/TKroIniFile.h"
#include "projects/KroAnalysisIni.h"
#include "projects/KroAnalysisSettingsTable.h"
#include "projects/KroImpactYearRule.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

#include <QFileInfo>
#include <optional>
#include <set>
#include <vector>

namespace {

using S = KroAnalysisSettings;
using Setting = KroAnalysisSetting;

// Flags that stand for a value of a row.
struct Alias {
    // The flag's name without dashes. The row field is the key of the settings row it fills, and
    // value is the text it puts there, as if given to that row's own option.
    const char* option;
    const char* row;
    const char* value;
    const char* help;
};

// An alias fills the same slot of given values as its row's option. So "--two-period" equals
// "--type two", and a different explicit --type is a usage error in KroApplyAnalysisOptions.
const Alias kAliases[] = {
    {"one-period", "type", "one", "Same as --type one."},
    {"two-period", "type", "two", "Same as --type two."},
    {"parametric", "statistics", "parametric", "Same as --statistics parametric."},
    {"non-parametric", "statistics", "non-parametric", "Same as --statistics non-parametric."},
};

// Year options: the years of the project's kind they set are chosen in ApplyYears.
const char* const kBegin = "begin";
const char* const kEnd = "end";
const char* const kImpact = "impact-year";
const char* const kPreBegin = "pre-begin";
const char* const kPreEnd = "pre-end";
const char* const kPostBegin = "post-begin";
const char* const kPostEnd = "post-end";
// The exclude options fill the excluded-year strings of the target, not its years, and settings
// names the file option; none of the three is in kYearOptions.
const char* const kExcludePre = "exclude-pre";
const char* const kExcludePost = "exclude-post";
const char* const kSettingsFile = "settings";

// Help for one year option; each is added with the value name "year".
struct YearOptionHelp {
    const char* option;
    const char* help;
};

// Only the year options proper. The exclude and settings options are added and tested one by one
// in KroAddAnalysisOptions and KroAnyAnalysisOptionSet.
const YearOptionHelp kYearOptions[] = {
    {kBegin, "First water year of a single period (default: the data's first)."},
    {kEnd, "Last water year of a single period (default: the data's last)."},
    {kImpact, "Impact year: the first post-impact water year (default: the middle of the data)."},
    {kPreBegin, "First water year of the pre-impact period."},
    {kPreEnd, "Last water year of the pre-impact period (one data file: the year before the impact year)."},
    {kPostBegin, "First water year of the post-impact period (one data file: the impact year)."},
    {kPostEnd, "Last water year of the post-impact period."},
};

QString Latin(const char* text) { return QString::fromLatin1(text); }
// Spells an option for messages, for example Option("impact-year") gives "--impact-year".
QString Option(const char* name) { return QStringLiteral("--") + Latin(name); }

// Never returns. For example, ("--end", "19x", "a water year") throws EKroUsage with the text:
// --end needs a water year, not "19x".
[[noreturn]] void Malformed(const QString& option, const QString& value, const QString& expected) {
    throw EKroUsage(option + QStringLiteral(" needs ") + expected + QStringLiteral(", not \"") + value +
                    QStringLiteral("\""));
}

// Never returns. It raises status KroExitRejected, which is used for values that parse but are
// refused.
[[noreturn]] void Refused(const QString& text) { throw EKroCliFailure(KroExitRejected, text); }

std::span<const Setting> Rows() { return KroAnalysisSettingsTable(); }

const Setting& RowNamed(const char* key) { return KroAnalysisSettingNamed(QLatin1String(key)); }

// Finds a row's index from its address relative to the table's start. It is only meaningful for
// references into the span that Rows returns, which RowNamed and the loops over Rows provide.
int RowIndex(const Setting& row) { return static_cast<int>(&row - Rows().data()); }

// Is true only when the row's field holds an int member pointer and it is the same member. Rows
// whose field is a bool or double member give false.
bool IsField(const Setting& row, int S::*field) {
    const auto* member = std::get_if<int S::*>(&row.field);
    return member && *member == field;
}

// Reads a command-line value into the row's field.
void ApplyValue(const Setting& row, const QString& text, S& settings) {
    // Each outcome either returns or calls a function that never returns, so no case falls
    // through. An out-of-range value reads "--key must be <range text>, not <trimmed value>".
    switch (KroParseSettingValue(row, text, settings)) {
    case KroSettingParse::Ok: return;
    case KroSettingParse::Malformed: Malformed(Option(row.key), text, KroSettingExpectation(row));
    case KroSettingParse::OutOfRange:
        Refused(Option(row.key) + QStringLiteral(" must be ") + KroSettingRangeText(row) + QStringLiteral(", not ") +
                text.trimmed());
    }
}

// Takes the keys the file holds; an older file is read whole, as the model reads it.
void ReadSettingsFile(const QString& path, const KroAnalysisTarget& target) {
    // Unreadable or missing files are refused before any parsing.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        Refused(QStringLiteral("the settings file ") + path + QStringLiteral(" does not exist or cannot be read"));
    const TKroIniFile ini(info.absoluteFilePath());
    // A file with neither section is refused rather than read as having no settings.
    if (!ini.SectionExists(KroDetailsSection) && !ini.SectionExists(KroExcludedYearsSection))
        Refused(QStringLiteral("the settings file ") + path +
                QStringLiteral(" has neither a [Details] nor an [ExcludedYears] section"));
    // Settings are always read. Years are read only when the target has them, using the key set of
    // the project's kind, and only keys present in [Details] overwrite; a missing key keeps the
    // current year.
    KroReadHeldSettings(ini, *target.Settings);
    if (target.Years) {
        for (const KroAnalysisYearKey& key : KroAnalysisYearKeys(target.TwoDataFiles))
            if (ini.ValueExists(KroDetailsSection, Latin(key.name)))
                target.Years->*key.field = ini.ReadInteger(KroDetailsSection, Latin(key.name), 0);
    }
    // An excluded string changes only when the target has a place for it and the key exists, so a
    // present but empty value clears it.
    const auto excluded = [&](const char* key, QString* value) {
        if (value && ini.ValueExists(KroExcludedYearsSection, Latin(key)))
            *value = ini.ReadString(KroExcludedYearsSection, Latin(key), QString());
    };
    excluded("PreExcludedYears", target.PreExcluded);
    excluded("PostExcludedYears", target.PostExcluded);
}

// An unset option gives nullopt, so ApplyYears can tell "not given" from any year. The trimmed
// text must be a whole number from 1 to 9999; "--end 0" or "--end 19x" is a usage error.
std::optional<int> YearValue(const QCommandLineParser& parser, const char* option) {
    if (!parser.isSet(Latin(option))) return std::nullopt;
    const QString text = parser.value(Latin(option));
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    if (!ok || year < 1 || year > 9999) Malformed(Option(option), text, QStringLiteral("a water year"));
    return year;
}

// Sets the years of the project's kind; typeGiven tells whether the command
// line chose the analysis type (otherwise the years given choose it).
void ApplyYears(const QCommandLineParser& parser, const KroAnalysisTarget& target, bool typeGiven) {
    // All year options are parsed first, so a malformed year is reported even by a command that
    // takes no years.
    const std::optional<int> begin = YearValue(parser, kBegin), end = YearValue(parser, kEnd),
                             impact = YearValue(parser, kImpact), preBegin = YearValue(parser, kPreBegin),
                             preEnd = YearValue(parser, kPreEnd), postBegin = YearValue(parser, kPostBegin),
                             postEnd = YearValue(parser, kPostEnd);
    // single means that begin or end was given, and two means that any of impact, pre or post was
    // given. Both, either or neither can hold.
    const bool single = begin || end;
    const bool two = impact || preBegin || preEnd || postBegin || postEnd;
    // A target without years, such as a batch template, refuses any year option given.
    if (!target.Years) {
        if (single || two) throw EKroUsage(QStringLiteral("this command takes no years"));
        return;
    }
    KroAnalysisYears& years = *target.Years;
    S& settings = *target.Settings;
    // Two data files accept only the four pre and post options. Each of the two-file years changes
    // only when given, and the type is always set to two periods.
    if (target.TwoDataFiles) {
        if (single || impact)
            Refused(
                QStringLiteral("a project of two data files compares its pre-impact file with its post-impact "
                               "file: give its years with --pre-begin, --pre-end, --post-begin and --post-end"));
        // AnalysisType here already holds the command line's choice, so "--type one" on a two-file
        // project is refused rather than overridden.
        if (typeGiven && settings.AnalysisType != KroTwoPeriodAnalysis)
            Refused(QStringLiteral("a project of two data files always compares two periods"));
        settings.AnalysisType = KroTwoPeriodAnalysis;
        if (preBegin) years.TwoHDFPreImpactBeginYear = *preBegin;
        if (preEnd) years.TwoHDFPreImpactEndYear = *preEnd;
        if (postBegin) years.TwoHDFPostImpactBeginYear = *postBegin;
        if (postEnd) years.TwoHDFPostImpactEndYear = *postEnd;
        return;
    }
    // One data file: begin and end set the single period, and pre-begin and post-end set the outer
    // ends of the two periods. The boundary between the periods comes from KroImpactYearOf.
    if (begin) years.SinglePeriodBeginYear = *begin;
    if (end) years.SinglePeriodEndYear = *end;
    if (preBegin) years.TwoPeriodBeginYear1 = *preBegin;
    if (postEnd) years.TwoPeriodEndYear2 = *postEnd;
    // One data file: the pre-impact period ends the year before the impact
    // year and the post-impact period begins with it.
    const KroImpactYearChoice impactYear = KroImpactYearOf(impact, preEnd, postBegin);
    // For example, --impact-year 1980 with --post-begin 1981 is refused, since the post-impact
    // period must begin with the impact year.
    if (impactYear.Conflict)
        Refused(
            QStringLiteral("in a project of one data file the pre-impact period ends the year before the "
                           "impact year and the post-impact period begins with it: --impact-year, "
                           "--pre-end and --post-begin disagree"));
    if (impactYear.ImpactYear) KroSetImpactYear(years, *impactYear.ImpactYear);
    // Without a type option, the years choose the type only when just one kind was given. Only
    // begin gives one period, only pre-begin gives two, and both kinds or neither keep the type.
    if (!typeGiven && single != two) settings.AnalysisType = single ? KroSinglePeriodAnalysis : KroTwoPeriodAnalysis;
}

// "1960, 1955" -> "1955,1960"; "none" or nothing -> "".
QString ExcludedYearsValue(const QString& text, const char* option) {
    // Empty text or "none" in any case gives "". The std::set sorts and drops duplicates, and
    // empty parts are skipped, so "1960,,1955,1960" gives "1955,1960" and "," alone gives "".
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0) return {};
    std::set<int> years;
    for (const QString& part : trimmed.split(QLatin1Char(','))) {
        if (part.trimmed().isEmpty()) continue;
        bool ok = false;
        const int year = part.trimmed().toInt(&ok);
        if (!ok || year < 1 || year > 9999)
            Malformed(Option(option), text, QStringLiteral("water years joined by commas (or none)"));
        years.insert(year);
    }
    QStringList joined;
    for (const int year : years) joined << QString::number(year);
    return joined.join(QLatin1Char(','));
}

void ApplyExcludedYears(const QCommandLineParser& parser, const KroAnalysisTarget& target) {
    // An unset option leaves the string alone. A set option is a usage error when the target has
    // nowhere to put it.
    const auto apply = [&](const char* option, QString* value) {
        if (!parser.isSet(Latin(option))) return;
        if (!value) throw EKroUsage(Option(option) + QStringLiteral(" is not taken by this command"));
        *value = ExcludedYearsValue(parser.value(Latin(option)), option);
    };
    apply(kExcludePre, target.PreExcluded);
    apply(kExcludePost, target.PostExcluded);
}

} // namespace

// Choice rows get their accepted names added to the help; every row's option is named by its table
// key.
void KroAddAnalysisOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(Latin(kSettingsFile),
                                        QStringLiteral("Reads the settings of an analysis.ini file ([Details], "
                                                       "[ExcludedYears]); options given here win."),
                                        QStringLiteral("file")));
    for (const Alias& alias : kAliases) parser.addOption(QCommandLineOption(Latin(alias.option), Latin(alias.help)));
    for (const YearOptionHelp& year : kYearOptions)
        parser.addOption(QCommandLineOption(Latin(year.option), Latin(year.help), QStringLiteral("year")));
    parser.addOption(QCommandLineOption(Latin(kExcludePre),
                                        QStringLiteral("Water years of the single or pre-impact period left out of "
                                                       "the flow duration curves, joined by commas (none: no year)."),
                                        QStringLiteral("years")));
    parser.addOption(QCommandLineOption(Latin(kExcludePost), QStringLiteral("The same for the post-impact period."),
                                        QStringLiteral("years")));
    for (const Setting& row : Rows()) {
        QString help = Latin(row.help);
        if (row.kind == KroSettingKind::Choice)
            help += QStringLiteral(" One of: ") + KroSettingChoiceNames(row) + QLatin1Char('.');
        parser.addOption(QCommandLineOption(Latin(row.key), help, Latin(row.valueName)));
    }
}

// Tests every option that KroAddAnalysisOptions adds, aliases and year options included.
bool KroAnyAnalysisOptionSet(const QCommandLineParser& parser) {
    if (parser.isSet(Latin(kSettingsFile)) || parser.isSet(Latin(kExcludePre)) || parser.isSet(Latin(kExcludePost)))
        return true;
    for (const Alias& alias : kAliases)
        if (parser.isSet(Latin(alias.option))) return true;
    for (const YearOptionHelp& year : kYearOptions)
        if (parser.isSet(Latin(year.option))) return true;
    for (const Setting& row : Rows())
        if (parser.isSet(Latin(row.key))) return true;
    return false;
}

void KroApplyAnalysisOptions(const QCommandLineParser& parser, const KroAnalysisTarget& target) {
    // The file is read first so that any option on the command line overrides what it set.
    if (parser.isSet(Latin(kSettingsFile))) ReadSettingsFile(parser.value(Latin(kSettingsFile)), target);
    S& settings = *target.Settings;

    // The raw value given for each row, aliases included.
    std::vector<std::optional<QString>> given(Rows().size());
    for (const Setting& row : Rows())
        if (parser.isSet(Latin(row.key))) given[RowIndex(row)] = parser.value(Latin(row.key));
    // An alias that agrees with the explicit value, compared case-insensitively, is accepted. For
    // example "--two-period --type TWO" passes, while "--two-period --type one" is a usage error.
    for (const Alias& alias : kAliases) {
        if (!parser.isSet(Latin(alias.option))) continue;
        std::optional<QString>& value = given[RowIndex(RowNamed(alias.row))];
        if (value && value->trimmed().compare(Latin(alias.value), Qt::CaseInsensitive) != 0)
            throw EKroUsage(Option(alias.option) + QStringLiteral(" contradicts --") + Latin(alias.row) +
                            QStringLiteral(" ") + *value);
        value = Latin(alias.value);
    }

    // Values are parsed in table order, only after every alias has been merged in.
    for (const Setting& row : Rows())
        if (const auto& value = given[RowIndex(row)]) ApplyValue(row, *value, settings);

    // A setting of a group switches the group on, unless its switch is given.
    for (const Setting& row : Rows()) {
        if (!given[RowIndex(row)] || row.group == KroSettingGroup::None) continue;
        const Setting* groupSwitch = KroGroupSwitch(row.group);
        if (!given[RowIndex(*groupSwitch)]) settings.*std::get<bool S::*>(groupSwitch->field) = true;
    }
    // One threshold value given without its unit selects the unit.
    for (const Setting& unitRow : Rows()) {
        if (unitRow.kind != KroSettingKind::Choice || given[RowIndex(unitRow)]) continue;
        std::set<int> units;
        for (const Setting& row : Rows())
            if (row.unitField && given[RowIndex(row)] && IsField(unitRow, row.unitField)) units.insert(row.unit);
        if (units.size() == 1) settings.*std::get<int S::*>(unitRow.field) = *units.begin();
    }
    // Switching the limit or the seasons off clears the days not given with it.
    const auto clearWhenOff = [&](const char* switchOption, bool on) {
        if (!given[RowIndex(RowNamed(switchOption))] || on) return;
        const KroSettingGroup group = RowNamed(switchOption).switches;
        for (const Setting& row : Rows())
            if (row.group == group && row.kind == KroSettingKind::Day && !given[RowIndex(row)])
                settings.*std::get<double S::*>(row.field) = KroNullDate;
    };
    clearWhenOff("limit", settings.LimitAnalysis);
    clearWhenOff("seasons", settings.UseTwoSeasons);

    // Years come after the settings, because the two-file check reads the AnalysisType just
    // parsed. typeGiven counts the alias flags too.
    ApplyYears(parser, target, given[RowIndex(RowNamed("type"))].has_value());
    ApplyExcludedYears(parser, target);
}

// Lists title, type and statistics first, then the years of the project's kind (only when the
// analysis is a TKroAnalysis), then the excluded years, and then every other row in table order.
QStringList KroDescribeAnalysis(const TKroCustomAnalysis& analysis) {
    const S& settings = analysis.Settings();
    QStringList lines;
    const auto line = [&](const QString& key, const QString& value) { lines << key + QStringLiteral(": ") + value; };
    const auto row = [&](const Setting& r) { line(Latin(r.key), KroSettingValueText(r, settings)); };
    row(RowNamed("title"));
    row(RowNamed("type"));
    row(RowNamed("statistics"));
    if (const auto* projectAnalysis = dynamic_cast<const TKroAnalysis*>(&analysis)) {
        const KroAnalysisYears& y = projectAnalysis->Years();
        const auto year = [&](const char* option, int value) { line(Latin(option), QString::number(value)); };
        const TKroProject* project = projectAnalysis->Project();
        if (project && project->IsTwoFileProject()) {
            year(kPreBegin, y.TwoHDFPreImpactBeginYear);
            year(kPreEnd, y.TwoHDFPreImpactEndYear);
            year(kPostBegin, y.TwoHDFPostImpactBeginYear);
            year(kPostEnd, y.TwoHDFPostImpactEndYear);
        } else {
            year(kBegin, y.SinglePeriodBeginYear);
            year(kEnd, y.SinglePeriodEndYear);
            year(kImpact, y.TwoPeriodImpactYear);
            year(kPreBegin, y.TwoPeriodBeginYear1);
            year(kPreEnd, y.TwoPeriodEndYear1);
            year(kPostBegin, y.TwoPeriodBeginYear2);
            year(kPostEnd, y.TwoPeriodEndYear2);
        }
    }
    // Empty lists print as "none", which ExcludedYearsValue reads back as empty, so the lines can
    // be given back as options.
    const auto excluded = [](const QString& years) { return years.isEmpty() ? QStringLiteral("none") : years; };
    line(Latin(kExcludePre), excluded(analysis.PreExcludedYears()));
    line(Latin(kExcludePost), excluded(analysis.PostExcludedYears()));
    for (const Setting& r : Rows()) {
        const QString option = Latin(r.key);
        const bool shownFirst = option == QLatin1String("title") || option == QLatin1String("type") ||
            option == QLatin1String("statistics");
        if (!shownFirst) row(r);
    }
    return lines;
}
