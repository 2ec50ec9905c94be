// kro analysis new/edit/list/show and kro run, driven as a user would, on a
// short real record: the four analysis kinds run, refusals, settings files.
#include "CliAnalysisTestFixture.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// The project name used by most tests here; the refusal cases and the folder check at the end of
// the refusal test spell "Choptank" out literally, so changing this constant alone would point
// those cases at a project that does not exist.
const QString kProject = QStringLiteral("Choptank");

// The sheet names of a saved workbook (unzip reads its workbook part).
QStringList WorkbookSheets(const QString& workbook) {
    // unzip -p prints the named part of the archive to stdout without extracting anything to disk.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, QStringLiteral("xl/workbook.xml")});
    // If unzip does not finish within 20 seconds, the result is an empty list, which then fails
    // the sheet comparison instead of hanging the test.
    if (!unzip.waitForFinished(20000)) return {};
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    QStringList names;
    // Only sheet elements whose name is the first attribute and is non-empty are matched, in
    // document order, so the list keeps the workbook's tab order.
    for (const auto& match : QRegularExpression(QStringLiteral("<sheet name=\"([^\"]+)\"")).globalMatch(xml))
        names << match.captured(1);
    return names;
}

// Turns a braced list of C strings into a QStringList, decoding each as UTF-8, so the tables below
// can hold plain literals.
QStringList Args(std::initializer_list<const char*> words) {
    QStringList list;
    for (const char* word : words) list << QString::fromUtf8(word);
    return list;
}

} // namespace

// For each of the four kinds, makes the analysis, runs it, checks its exact folder contents and
// sheets, runs it again, and finally checks the listing of all four.
TEST_F(CliAnalysisTest, TheFourKindsRunAndLeaveTheirReportsAndAWorkbookOfTheirSheets) {
    // Water years 2000-2007 of the Choptank record, imported and made a project as a user would.
    const KroProgramResult imported =
        Kro({"import", KRO_TEST_DATA_DIR "/cli/twocol-01491000-choptank-wy2000-2007-cms.txt", "--name", "Choptank",
             "--missing", "999999", "--units", "cms"});
    // Everything after this needs the imported record, so a failed import ends the test here.
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    // The project takes the record imported above under the name Choptank as its data.
    const KroProgramResult project = Kro({"project", "new", kProject, "--data", "Choptank"});
    ASSERT_EQ(project.status, 0) << project.err.toStdString();
    // One row per analysis kind: its name, the options given to analysis new, its extra report
    // files, and its workbook sheets in tab order.
    struct Kind {
        const char* name;
        QStringList options;
        QStringList reports; // besides those of every run
        QStringList sheets;
    };
    // Files every run leaves whatever its kind; with a kind's own reports and the workbook, they
    // make up the whole folder.
    const QStringList everyRun = {"analysis.ini", "graph.par",  "input.dat",  "input.par",  "error.log",
                                  "output.sco",   "output.ann", "output.fdc", "output.msg", "outputEFCDaily.txt"};
    // The rows reach the same choices through different spellings: --one-period or --type one;
    // --impact-year alone or --two-period. The last row gives no statistics option and is still
    // listed as non-parametric at the end. Non-parametric kinds add pct, and two-period kinds have
    // rva and baw where one-period kinds have lsq.
    const Kind kinds[] = {
        {"One parametric",
         Args({"--one-period", "--parametric"}),
         {"output.lsq"},
         {"settings", "ann", "sco", "lsq", "daily efcs", "fdc", "msg"}},
        {"One non-parametric",
         Args({"--type", "one", "--statistics", "non-parametric"}),
         {"output.lsq", "output.pct"},
         {"settings", "ann", "sco", "lsq", "pct", "daily efcs", "fdc", "msg"}},
        {"Two parametric",
         Args({"--impact-year", "2004", "--parametric"}),
         {"output.rva", "output.baw"},
         {"settings", "ann", "sco", "rva", "baw", "daily efcs", "fdc", "msg"}},
        {"Two non-parametric",
         Args({"--two-period"}),
         {"output.rva", "output.baw", "output.pct"},
         {"settings", "ann", "sco", "rva", "baw", "pct", "daily efcs", "fdc", "msg"}},
    };
    for (const Kind& kind : kinds) {
        // All four kinds share the same expectations, so the trace names the kind on each failure.
        SCOPED_TRACE(kind.name);
        const QString name = QString::fromLatin1(kind.name);
        const KroProgramResult made = Kro(QStringList{"analysis", "new", kProject, name} + kind.options);
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        // analysis new prints the analysis folder on stdout; trimming drops the trailing newline.
        const QString folder = made.out.trimmed();
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("analysis.ini"))));
        const QMap<QString, QString> fresh = Show(kProject, name);
        EXPECT_EQ(fresh.value(QStringLiteral("needs-run")), QStringLiteral("yes"));
        // No --title is given to any kind, so the title shown must equal the analysis name.
        EXPECT_EQ(fresh.value(QStringLiteral("title")), name) << "an empty title takes the name";

        const KroProgramResult run = Kro({QStringLiteral("run"), kProject, name});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // run prints the path of the saved workbook on stdout.
        const QString workbook = run.out.trimmed();
        EXPECT_EQ(workbook, QDir(folder).filePath(QStringLiteral("AnalysisResults.xlsx")));
        const QStringList present = QDir(folder).entryList(QDir::Files);
        for (const QString& report : everyRun + kind.reports)
            EXPECT_TRUE(present.contains(report)) << report.toStdString();
        // An exact count catches stray files as well as missing ones: for "One parametric" it is
        // 10 common files + 1 report + 1 workbook = 12.
        EXPECT_EQ(present.size(), everyRun.size() + kind.reports.size() + 1) << present.join(' ').toStdString();
        // QStringList equality is ordered, so both the sheet set and the tab order must match.
        EXPECT_EQ(WorkbookSheets(workbook), kind.sheets);

        // A second run finds the results current: no engine run, the same workbook.
        const QMap<QString, QString> shown = Show(kProject, name);
        EXPECT_EQ(shown.value(QStringLiteral("needs-run")), QStringLiteral("no"));
        EXPECT_EQ(shown.value(QStringLiteral("workbook")), workbook);
        const KroProgramResult again = Kro({QStringLiteral("run"), kProject, name});
        EXPECT_EQ(again.status, 0) << again.err.toStdString();
        EXPECT_EQ(Show(kProject, name).value(QStringLiteral("last-run")), shown.value(QStringLiteral("last-run")));
    }
    // The listing is sorted by name, not by creation order ("One non-parametric" comes before "One
    // parametric", though it was made second), with one tab-separated line of name, type and
    // statistics per analysis.
    const KroProgramResult list = Kro({QStringLiteral("analysis"), QStringLiteral("list"), kProject});
    EXPECT_EQ(list.out,
              QStringLiteral("One non-parametric\tone\tnon-parametric\nOne parametric\tone\tparametric\n"
                             "Two non-parametric\ttwo\tnon-parametric\nTwo parametric\ttwo\tparametric\n"));
}

TEST_F(CliAnalysisTest, BadInputIsRefusedWithAClearMessageAndLeavesNothingBehind) {
    // The record covers water years 2000 to 2007, the range quoted by the out-of-data messages
    // below.
    MakeProject(kProject, RecordFile(QStringLiteral("Choptank"), 2000, 2007));
    // "Existing" is the target for the duplicate-name, edit and show cases, and is the only folder
    // the final check allows.
    ASSERT_EQ(Kro({"analysis", "new", kProject, "Existing"}).status, 0);
    // Arguments, expected exit status, and a piece of text the error stream must contain.
    struct Case {
        QStringList arguments;
        int status;
        const char* message;
    };
    // Status 1 marks command lines that cannot be parsed: unknown or contradicting options,
    // malformed values, missing arguments. Status 2 marks values that parse but fail checks
    // against the data, the names in use or the file system. "EXISTING" is refused as a duplicate
    // of "Existing", so the name check ignores case, and a name of one space counts as no name.
    const Case cases[] = {
        {Args({"analysis", "new", "Choptank", "A", "--frobnicate"}), 1, "Unknown option 'frobnicate'"},
        {Args({"analysis", "new", "Choptank", "A", "--begin", "199x"}), 1, "--begin needs a water year, not \"199x\""},
        {Args({"analysis", "new", "Choptank", "A", "--limit-start", "13-01"}), 1, "--limit-start needs a day as MM-DD"},
        {Args({"analysis", "new", "Choptank", "A", "--exclude-pre", "2001;2002"}), 1,
         "--exclude-pre needs water years"},
        {Args({"analysis", "new", "Choptank", "A", "--type", "three"}), 1, "--type needs one of one, two"},
        {Args({"analysis", "new", "Choptank", "A", "--one-period", "--type", "two"}), 1, "--one-period contradicts"},
        {Args({"analysis", "new", "Choptank", "A", "--begin", "1990"}), 2,
         "The begin year you chose is not present in the data (1990; the data has water years 2000 to 2007)"},
        {Args({"analysis", "new", "Choptank", "A", "--post-end", "2012"}), 2,
         "The end post-impact year you chose is not present in the data (2012;"},
        {Args({"analysis", "new", "Choptank", "A", "--impact-year", "2004", "--pre-end", "2005"}), 2, "disagree"},
        {Args({"analysis", "new", "Choptank", "A", "--high-flow-percent", "150"}), 2,
         "--high-flow-percent must be from 0.01 to 99.99, not 150"},
        {Args({"analysis", "new", "Choptank", "A", "--season1-start", "09-01", "--season1-end", "11-30"}), 2,
         "Season 1 must not overlap the Water Year boundary"},
        {Args({"analysis", "new", "Choptank", "A", "--limit-start", "04-01"}), 2,
         "Please Limit your analysis with both a Begin and End day"},
        {Args({"analysis", "new", "Choptank", "A", "--low-flow-percent", "80", "--high-flow-percent", "70"}), 2,
         "The high flow threshold must be greater than the low flow threshold"},
        {Args({"analysis", "new", "Choptank", "A", "--exclude-post", "2001"}), 2,
         "The excluded year 2001 is not a year of the post-impact period (2003 to 2007)"},
        {Args({"analysis", "new", "Choptank", "A/B"}), 2, "A name can contain the following characters"},
        {Args({"analysis", "new", "Choptank", "EXISTING"}), 2, "The Analysis Name is already used in this Project"},
        {Args({"analysis", "new", "Choptank", " "}), 2, "Please give the Analysis a Name"},
        {Args({"analysis", "new", "Nowhere", "A"}), 2, "no project named \"Nowhere\""},
        {Args({"analysis", "show", "Choptank", "Missing"}), 2, "has no analysis \"Missing\""},
        {Args({"analysis", "edit", "Choptank", "Existing"}), 1, "needs at least one setting"},
        {Args({"analysis", "new", "Choptank", "A", "--settings", "/nonexistent/analysis.ini"}), 2,
         "does not exist or cannot be read"},
        {Args({"run", "Choptank"}), 1, "kro run needs a project name and an analysis name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const KroProgramResult result = Kro(c.arguments);
        EXPECT_EQ(result.status, c.status) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        // stdout carries a folder or workbook path only on success, so a refusal must print
        // nothing there.
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    // Many cases name a new analysis "A"; this proves none of them left a folder behind in the
    // project.
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("Projects/Choptank"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Existing")});
}

TEST_F(CliAnalysisTest, ASettingsFileMakesTheSameAnalysisAsTheOptionsAndTheCommandLineWins) {
    MakeProject(kProject, RecordFile(QStringLiteral("Choptank"), 2000, 2007));
    // The options cover many settings; exclude-pre is given out of order to check that it is
    // stored sorted.
    const QStringList options = Args({"--one-period",
                                      "--parametric",
                                      "--begin",
                                      "2001",
                                      "--end",
                                      "2006",
                                      "--exclude-pre",
                                      "2005,2002",
                                      "--title",
                                      "Choptank's flows",
                                      "--limit-start",
                                      "04-01",
                                      "--limit-end",
                                      "09-30",
                                      "--season1-start",
                                      "10-01",
                                      "--season1-end",
                                      "03-31",
                                      "--season2-start",
                                      "04-01",
                                      "--season2-end",
                                      "09-30",
                                      "--warning-days",
                                      "5",
                                      "--divide-by",
                                      "2.5",
                                      "--pulse-sd",
                                      "0.5",
                                      "--rva-sd",
                                      "1.5",
                                      "--small-flood-rate",
                                      "40",
                                      "--large-flood-percent",
                                      "95",
                                      "--extreme-low-units",
                                      "percent-low-flows",
                                      "--extreme-low-percent-low-flows",
                                      "7",
                                      "--low-flow-rate",
                                      "1",
                                      "--high-flow-rate",
                                      "3"});
    const KroProgramResult made = Kro(QStringList{"analysis", "new", kProject, "By options"} + options);
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    // The settings file saved for the first analysis becomes the input of the second.
    const QString file = QDir(made.out.trimmed()).filePath(QStringLiteral("analysis.ini"));
    ASSERT_EQ(Kro({"analysis", "new", kProject, "By file", "--settings", file}).status, 0);

    QMap<QString, QString> byOptions = Show(kProject, QStringLiteral("By options"));
    QMap<QString, QString> byFile = Show(kProject, QStringLiteral("By file"));
    // These keys check values the show output holds in a set form: small-flood-units and
    // advanced-calibration were not given as options, and exclude-pre is shown sorted as
    // 2002,2005.
    EXPECT_EQ(byOptions.value(QStringLiteral("small-flood-units")), QStringLiteral("flow-rate"));
    EXPECT_EQ(byOptions.value(QStringLiteral("advanced-calibration")), QStringLiteral("yes"));
    EXPECT_EQ(byOptions.value(QStringLiteral("exclude-pre")), QStringLiteral("2002,2005"));
    EXPECT_EQ(byOptions.value(QStringLiteral("season1-end")), QStringLiteral("03-31"));
    // Name, folder and last-edited differ between any two analyses, so they are dropped before the
    // maps are compared whole.
    for (const char* key : {"name", "folder", "last-edited"}) {
        byOptions.remove(QString::fromLatin1(key));
        byFile.remove(QString::fromLatin1(key));
    }
    EXPECT_EQ(byOptions, byFile);

    // Options given with --settings override the file's values for those settings only; divide-by,
    // not given, keeps the file's 2.5.
    ASSERT_EQ(
        Kro({"analysis", "new", kProject, "Mixed", "--settings", file, "--title", "Other", "--end", "2007"}).status, 0);
    const QMap<QString, QString> mixed = Show(kProject, QStringLiteral("Mixed"));
    EXPECT_EQ(mixed.value(QStringLiteral("title")), QStringLiteral("Other"));
    EXPECT_EQ(mixed.value(QStringLiteral("end")), QStringLiteral("2007"));
    EXPECT_EQ(mixed.value(QStringLiteral("divide-by")), QStringLiteral("2.5"));
}

TEST_F(CliAnalysisTest, EditingChangesOnlyWhatIsGivenAndMakesTheAnalysisNeedARun) {
    // The record is in cfs, and the analysis is expected to take the project's units.
    MakeProject(kProject, RecordFile(QStringLiteral("Choptank"), 2000, 2007, TKroFlowUnits::Cfs));
    ASSERT_EQ(Kro({"analysis", "new", kProject, "Edited", "--one-period", "--title", "Kept"}).status, 0);
    // The analysis is run before the edit, so the edit has to turn needs-run back to yes.
    ASSERT_EQ(Kro({"run", kProject, "Edited"}).status, 0);
    // The edit names "edited" in lower case and still changes "Edited", so the name lookup ignores
    // case.
    const KroProgramResult edited =
        Kro({"analysis", "edit", kProject, "edited", "--begin", "2002", "--pulse-percent", "20", "--seed", "31"});
    ASSERT_EQ(edited.status, 0) << edited.err.toStdString();
    const QMap<QString, QString> shown = Show(kProject, QStringLiteral("Edited"));
    EXPECT_EQ(shown.value(QStringLiteral("begin")), QStringLiteral("2002"));
    EXPECT_EQ(shown.value(QStringLiteral("pulse-percent")), QStringLiteral("20"));
    EXPECT_EQ(shown.value(QStringLiteral("seed")), QStringLiteral("31"));
    // Title and type were not part of the edit and keep their values from analysis new.
    EXPECT_EQ(shown.value(QStringLiteral("title")), QStringLiteral("Kept"));
    EXPECT_EQ(shown.value(QStringLiteral("type")), QStringLiteral("one"));
    EXPECT_EQ(shown.value(QStringLiteral("flow-rate-units")), QStringLiteral("cfs")) << "the project's units";
    EXPECT_EQ(shown.value(QStringLiteral("needs-run")), QStringLiteral("yes"));
    // The edit is checked like a new analysis: years outside the data are refused and nothing changes.
    const KroProgramResult refused = Kro({"analysis", "edit", kProject, "Edited", "--end", "2030"});
    EXPECT_EQ(refused.status, 2);
    // End is still 2007, its value before the refused edit.
    EXPECT_EQ(Show(kProject, QStringLiteral("Edited")).value(QStringLiteral("end")), QStringLiteral("2007"));
    // The next run picks the edit up.
    ASSERT_EQ(Kro({"run", kProject, "Edited"}).status, 0);
    const QMap<QString, QString> rerun = Show(kProject, QStringLiteral("Edited"));
    EXPECT_EQ(rerun.value(QStringLiteral("needs-run")), QStringLiteral("no"));
    // A changed last-run shows that the engine ran again, unlike the repeated run in the first
    // test.
    EXPECT_NE(rerun.value(QStringLiteral("last-run")), shown.value(QStringLiteral("last-run")));
    // graph.par is read as raw bytes so the checks see its CRLF line endings; the edited begin
    // year, pulse percent and seed appear as PreImpactBeginYear, HiPulseLvl and RandomSeed.
    QFile parameters(QDir(rerun.value(QStringLiteral("folder"))).filePath(QStringLiteral("graph.par")));
    ASSERT_TRUE(parameters.open(QIODevice::ReadOnly));
    const QByteArray text = parameters.readAll();
    EXPECT_TRUE(text.contains("PreImpactBeginYear=2002\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("HiPulseLvl=20\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("RandomSeed=31\r\n")) << text.toStdString();
}

TEST_F(CliAnalysisTest, ATwoFileProjectTakesThePeriodsOfItsFilesAndRuns) {
    // The pre-impact and post-impact records are separate files with adjacent years: 2000-2003 and
    // 2004-2007.
    TKroHydroDataFile* pre = RecordFile(QStringLiteral("Before"), 2000, 2003);
    TKroHydroDataFile* post = RecordFile(QStringLiteral("After"), 2004, 2007);
    MakeProject(QStringLiteral("Two files"), pre, post);
    const QString project = QStringLiteral("Two files");
    // In a project of two files, both a single-period begin year and --one-period are refused as
    // bad input (status 2).
    EXPECT_EQ(Kro({"analysis", "new", project, "A", "--begin", "2001"}).status, 2);
    EXPECT_EQ(Kro({"analysis", "new", project, "A", "--one-period"}).status, 2);
    const KroProgramResult made =
        Kro({"analysis", "new", project, "Dam", "--pre-begin", "2001", "--post-end", "2006", "--exclude-post", "2005"});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    // Only pre-begin and post-end were given; pre-end 2003 and post-begin 2004 are the ends of the
    // two files, and no impact-year is shown.
    const QMap<QString, QString> shown = Show(project, QStringLiteral("Dam"));
    EXPECT_EQ(shown.value(QStringLiteral("pre-begin")), QStringLiteral("2001"));
    EXPECT_EQ(shown.value(QStringLiteral("pre-end")), QStringLiteral("2003"));
    EXPECT_EQ(shown.value(QStringLiteral("post-begin")), QStringLiteral("2004"));
    EXPECT_EQ(shown.value(QStringLiteral("post-end")), QStringLiteral("2006"));
    EXPECT_FALSE(shown.contains(QStringLiteral("impact-year")));
    const KroProgramResult run = Kro({"run", project, "Dam"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // run prints the workbook path, and the workbook must exist there.
    EXPECT_TRUE(QFileInfo::exists(run.out.trimmed()));
}

TEST_F(CliAnalysisTest, AReportThatCannotBeReadEndsTheRunWithStatusThreeNamingTheFileAndLine) {
    // Flows of tens of millions do not fit the flow duration file's fields: the engine writes asterisks.
    MakeProject(kProject, RecordFile(QStringLiteral("Choptank"), 2000, 2007, TKroFlowUnits::Cms, 1e5));
    ASSERT_EQ(Kro({"analysis", "new", kProject, "Huge", "--one-period", "--parametric"}).status, 0);
    const KroProgramResult run = Kro({"run", kProject, "Huge"});
    // Status 3 marks a run whose engine output cannot be used, unlike the input refusals of status
    // 1 and 2.
    EXPECT_EQ(run.status, 3) << run.err.toStdString();
    // \d+ accepts any line number and \*+ any run of asterisks, so the check ties the message only
    // to the file and the form of the error.
    EXPECT_TRUE(run.err.contains(QRegularExpression(
        QStringLiteral("Error reading output.fdc: line \\d+: '\\*+' is not a valid floating point value"))))
        << run.err.toStdString();
    // No workbook path is printed when the run fails.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

TEST_F(CliAnalysisTest, AnEngineRunWithoutResultsEndsWithStatusThreeAndTheRunLog) {
    MakeProject(kProject, RecordFile(QStringLiteral("Choptank"), 2000, 2007));
    // The analysis is made with default settings through the fixture's kro, before the copy below
    // is used.
    ASSERT_EQ(Kro({"analysis", "new", kProject, "Broken"}).status, 0);
    // An engine that writes nothing: kro copies whatever program sits beside it,
    // so the failing run is made with a copy of kro beside a script.
    const QString bin = folder.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KRO_PATH), QDir(bin).filePath(QStringLiteral("kro"))));
    QFile engine(QDir(bin).filePath(QStringLiteral("krocalc")));
    ASSERT_TRUE(engine.open(QIODevice::WriteOnly));
    engine.write("#!/bin/sh\necho 'cannot read the parameter file'\nexit 3\n");
    engine.close();
    // The script must be executable by its owner for kro to start it.
    engine.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess kro;
    // --workdir points the copy at the fixture's working folder, where the project and the
    // "Broken" analysis were made.
    kro.start(QDir(bin).filePath(QStringLiteral("kro")), {"--workdir", folder.path(), "run", kProject, "Broken"});
    ASSERT_TRUE(kro.waitForFinished(60000));
    const QString err = QString::fromUtf8(kro.readAllStandardError());
    // The engine's own output reaches kro's error stream as the run log, next to the status 3.
    EXPECT_EQ(kro.exitCode(), 3) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("cannot read the parameter file"))) << err.toStdString();
    EXPECT_TRUE(kro.readAllStandardOutput().isEmpty());
}
