// The analysis definition form: loading, years, groups, checks and save;
// the pages are built in TfrmAnalysisPages.cpp.
#include "ui/projects/TfrmAnalysis.h"

#include "core/KroDateTime.h"
#include "core/KroPrompter.h"
#include "core/KroWaterYearDefinition.h"
#include "projects/KroAnalysisSettingsTable.h"
#include "projects/KroBatchEdit.h"
#include "projects/KroEditAnalysis.h"
#include "projects/KroFdcYearList.h"
#include "projects/TKroProject.h"
#include "ui/core/KroHelpRequest.h"
#include "ui/projects/KroDayEdit.h"
#include "ui/projects/KroPeriodBarHolder.h"
#include "ui/projects/KroThresholdEdit.h"
#include "ui/projects/TKroDateRangePanel.h"
#include "ui/projects/TKroImpactPanel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The help contexts are indexed by tab position. Build reads one entry for each tab it adds, so
// the array needs as many entries as there are tabs.
constexpr int kPageHelp[] = {16, 17, 18, 19, 20, 20};

} // namespace

// Each row's year comes from its UserRole data, and it counts as ticked when its check state is
// Checked.
QList<KroFdcYear> TfrmAnalysis::YearsOf(const QListWidget* list) {
    QList<KroFdcYear> years;
    for (int row = 0; row < list->count(); ++row)
        years << KroFdcYear{list->item(row)->data(Qt::UserRole).toInt(), list->item(row)->checkState() == Qt::Checked};
    return years;
}

TfrmAnalysis::TfrmAnalysis(TCustomEditAnalysis& buffer, TKroProject* project, Mode mode, KroPrompter& prompter,
                           QWidget* parent)
    : QDialog(parent), buffer_(buffer), project_(project), prompter_(prompter), mode_(mode) {}

TfrmAnalysis::TfrmAnalysis(TEditAnalysis& buffer, KroPrompter& prompter, Mode mode, QWidget* parent)
    : TfrmAnalysis(buffer, buffer.Project(), mode, prompter, parent) {
    // Only a project analysis has years, so only it sets analysis_.
    analysis_ = &buffer;
    Build();
}

TfrmAnalysis::TfrmAnalysis(TBatchEditAnalysis& buffer, TKroWorkingDirectory& working, KroPrompter& prompter,
                           QWidget* parent)
    : TfrmAnalysis(buffer, nullptr, Mode::Normal, prompter, parent) {
    batch_ = &buffer;
    working_ = &working;
    // The batch water year is copied, so changing it touches the buffer only when SaveIntoBuffer
    // succeeds.
    batchWaterYear_ = buffer.WaterYear;
    Build();
}

void TfrmAnalysis::Build() {
    const QString newTitle = batch_ ? QStringLiteral("New Batch Analysis") : QStringLiteral("New Analysis");
    setWindowTitle(buffer_.IsNewAnalysis ? newTitle
                                         : QStringLiteral("Analysis Properties for ") + buffer_.AnalysisName);
    // The pages are created before Load, since Load fills the controls they create.
    pages_ = new QTabWidget(this);
    pages_->addTab(MakeTitlePage(), QStringLiteral("Analysis Title/Options"));
    pages_->addTab(MakeYearsPage(), QStringLiteral("Analysis Years"));
    pages_->addTab(MakeDaysPage(), QStringLiteral("Analysis Days"));
    pages_->addTab(MakeStatisticsPage(), QStringLiteral("Statistics"));
    pages_->addTab(MakeFlowComponentsPage(), QStringLiteral("Environmental Flow Components"));
    pages_->addTab(MakeFlowDurationPage(), QStringLiteral("Flow Duration Curves"));
    for (int page = 0; page < pages_->count(); ++page) KroSetHelpContext(pages_->widget(page), kPageHelp[page]);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmAnalysis::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmAnalysis::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);

    // Load runs while loading_ is still set. This keeps MarkChanged from counting its own updates,
    // and keeps ShowYears from taking the impact panel's year over the buffer's. The flag is
    // cleared only after the restricted controls are disabled.
    Load();
    if (mode_ == Mode::Restricted) {
        // Restricted mode fixes the analysis type, periods, seasons and statistics type. Controls
        // that were not created are skipped.
        for (QWidget* fixed : std::initializer_list<QWidget*>{single_, two_, singlePanel_, impactPanel_, prePanel_,
                                                              postPanel_, seasons_, parametric_, nonParametric_})
            if (fixed) fixed->setEnabled(false);
        for (KroDayEdit* day : seasonDays_) day->setEnabled(false);
        for (const char* key : {"pulse-percent", "rva-percent", "pulse-sd", "rva-sd"})
            numbers_.value(QLatin1String(key))->setEnabled(false);
        // The post-impact list is hidden in restricted mode.
        if (postListBox_) postListBox_->hide();
    }
    loading_ = false;
    resize(920, 560); // every page tab in view
}

TfrmAnalysis::~TfrmAnalysis() = default;

// Out-of-range page numbers land on the first or last tab.
void TfrmAnalysis::ShowPage(int page) { pages_->setCurrentIndex(std::clamp(page, 0, pages_->count() - 1)); }

int TfrmAnalysis::CurrentPage() const { return pages_->currentIndex(); }

QWidget* TfrmAnalysis::ControlFor(const QString& setting) const {
    // Plain controls are searched first, then number fields, then threshold edits. With no match,
    // ShowProblem only switches the page.
    if (QWidget* control = controls_.value(setting)) return control;
    if (QDoubleSpinBox* number = numbers_.value(setting)) return number;
    for (KroThresholdEdit* threshold : thresholds_)
        if (threshold->Shows(setting)) return threshold->Value();
    return nullptr;
}

void TfrmAnalysis::MarkChanged() {
    // Updates made while loading never mark the form as changed.
    if (!loading_) changed_ = true;
}

void TfrmAnalysis::Load() {
    const KroAnalysisSettings& s = buffer_.Settings;
    name_->setText(buffer_.AnalysisName);
    // The name can be edited only for a new analysis.
    name_->setReadOnly(!buffer_.IsNewAnalysis);
    name_->setEnabled(buffer_.IsNewAnalysis);
    title_->setText(s.ReportTitle);
    warningDays_->setValue(s.WarningDays);
    // Each number field's key names a double member of the settings, which is read through the
    // settings table.
    for (auto it = numbers_.begin(); it != numbers_.end(); ++it)
        it.value()->setValue(s.*std::get<double KroAnalysisSettings::*>(KroAnalysisSettingNamed(it.key()).field));
    limit_->setChecked(s.LimitAnalysis);
    limitDays_[0]->SetDay(s.LimitAnalysisStartDay);
    limitDays_[1]->SetDay(s.LimitAnalysisEndDay);
    seasons_->setChecked(s.UseTwoSeasons);
    const KroDateTime seasonDays[] = {s.Season1StartDay, s.Season1EndDay, s.Season2StartDay, s.Season2EndDay};
    for (int i = 0; i < 4; ++i) seasonDays_[i]->SetDay(seasonDays[i]);
    (s.StatisticsType == KroParametricStatistics ? parametric_ : nonParametric_)->setChecked(true);
    advanced_->setChecked(s.AdvancedCalibrationFlag);
    smallFlood_->setChecked(s.SmallFloodDefinedFlag);
    largeFlood_->setChecked(s.LargeFloodDefinedFlag);
    extremeLow_->setChecked(s.ExtremeLowFlowDefinedFlag);
    for (KroThresholdEdit* threshold : thresholds_) threshold->Load(s);
    if (single_) (s.AnalysisType == KroSinglePeriodAnalysis ? single_ : two_)->setChecked(true);
    // The panels are set before FillYearLists, which reads the chosen years back from them through
    // CollectYears.
    ShowYears();
    ShowTypeAndGroups();
    ShowAdvanced();
    FillYearLists();
}

int TfrmAnalysis::WaterYearBeginDay() const {
    // A batch uses its own water year. A project analysis uses the project's.
    return batch_ ? PackedDay(batchWaterYear_.StartsOn) : project_->WaterYearBeginDay();
}

void TfrmAnalysis::ChangeBatchWaterYear() {
    const std::optional<TKroWaterYear> chosen = AskWaterYearDefinition(prompter_, batchWaterYear_);
    // Cancelling, or choosing the same definition, changes nothing and marks nothing.
    if (!chosen || *chosen == batchWaterYear_) return;
    batchWaterYear_ = *chosen;
    ShowWaterYear();
    MarkChanged();
}

// The panels from the buffer's years (a template has none).
void TfrmAnalysis::ShowYears() {
    if (!analysis_) return;
    const TEditAnalysis& data = *analysis_;
    KroAnalysisYears& y = analysis_->Years;
    if (project_->IsTwoFileProject()) {
        // Any file index other than 2 makes the first file the pre-impact one. Unused years are
        // the distance from the data's ends to the chosen ends, floored at 0: data from 1950 with
        // a chosen begin of 1955 leaves 5 at the start.
        const bool firstIsPre = project_->PreImpactHDFFile() != 2;
        const int preFirst = firstIsPre ? data.FirstYear1 : data.FirstYear2;
        const int preLast = firstIsPre ? data.LastYear1 : data.LastYear2;
        const int postFirst = firstIsPre ? data.FirstYear2 : data.FirstYear1;
        const int postLast = firstIsPre ? data.LastYear2 : data.LastYear1;
        prePanel_->SetYears(preFirst, preLast, std::max(0, y.TwoHDFPreImpactBeginYear - preFirst),
                            std::max(0, preLast - y.TwoHDFPreImpactEndYear));
        postPanel_->SetYears(postFirst, postLast, std::max(0, y.TwoHDFPostImpactBeginYear - postFirst),
                             std::max(0, postLast - y.TwoHDFPostImpactEndYear));
        return;
    }
    const int first = data.FirstYear1;
    const int last = data.LastYear1;
    singlePanel_->SetYears(first, last, std::max(0, y.SinglePeriodBeginYear - first),
                           std::max(0, last - y.SinglePeriodEndYear));
    if (!loading_) {
        // The impact year moved: the periods meet there, their outer ends stay.
        y.TwoPeriodImpactYear = impactPanel_->ImpactYear();
        y.TwoPeriodEndYear1 = y.TwoPeriodImpactYear - 1;
        y.TwoPeriodBeginYear2 = y.TwoPeriodImpactYear;
        y.TwoPeriodBeginYear1 = std::min(y.TwoPeriodBeginYear1, y.TwoPeriodEndYear1);
        y.TwoPeriodEndYear2 = std::max(y.TwoPeriodEndYear2, y.TwoPeriodBeginYear2);
    }
    impactPanel_->SetYears(first, last, y.TwoPeriodImpactYear);
    // The pre panel's data ends at the year before impact and the post panel's data starts at the
    // impact year. Those inner ends have no unused years and their splitters are fixed below.
    prePanel_->SetYears(first, y.TwoPeriodImpactYear - 1, std::max(0, y.TwoPeriodBeginYear1 - first), 0);
    postPanel_->SetYears(y.TwoPeriodImpactYear, last, 0, std::max(0, last - y.TwoPeriodEndYear2));
    prePanel_->SetSplittersMovable(true, false);
    postPanel_->SetSplittersMovable(false, true);
    preBarRow_->PlaceBar();
    postBarRow_->PlaceBar();
}

KroAnalysisYears TfrmAnalysis::CollectYears() const {
    // A template has no years and returns default ones.
    if (!analysis_) return {};
    KroAnalysisYears y = analysis_->Years;
    if (project_->IsTwoFileProject()) {
        y.TwoHDFPreImpactBeginYear = prePanel_->FirstChosenYear();
        y.TwoHDFPreImpactEndYear = prePanel_->LastChosenYear();
        y.TwoHDFPostImpactBeginYear = postPanel_->FirstChosenYear();
        y.TwoHDFPostImpactEndYear = postPanel_->LastChosenYear();
        return y;
    }
    y.SinglePeriodBeginYear = singlePanel_->FirstChosenYear();
    y.SinglePeriodEndYear = singlePanel_->LastChosenYear();
    // In two-period mode the inner ends always derive from the impact year, not from the panels.
    y.TwoPeriodImpactYear = impactPanel_->ImpactYear();
    y.TwoPeriodBeginYear1 = prePanel_->FirstChosenYear();
    y.TwoPeriodEndYear1 = y.TwoPeriodImpactYear - 1;
    y.TwoPeriodBeginYear2 = y.TwoPeriodImpactYear;
    y.TwoPeriodEndYear2 = postPanel_->LastChosenYear();
    return y;
}

void TfrmAnalysis::YearsMoved() {
    // Moves made during loading, or on a template, are ignored.
    if (loading_ || !analysis_) return;
    // Storing the years first lets a later ShowYears start from them.
    analysis_->Years = CollectYears();
    FillYearLists();
    MarkChanged();
}

// The flow-duration year lists of the chosen periods; the years unticked
// so far stay unticked.
void TfrmAnalysis::FillYearLists() {
    if (!analysis_) return;
    const KroAnalysisYears y = CollectYears();
    const bool twoFiles = project_->IsTwoFileProject();
    const bool singlePeriod = !twoFiles && single_->isChecked();
    const auto fill = [&](QListWidget* list, QLabel* count, int begin, int end, int fileIndex, QString excluded) {
        // The buffer's excluded-years text is used only while loading into an empty list. After
        // that, the list's current unticked years are carried over, so a refill keeps them.
        if (list->count() > 0 || !loading_) excluded = KroExcludedYearsText(YearsOf(list));
        const QList<KroFdcYear> years = KroFdcYearList(
            begin, end, [&](int year) { return !project_->YearHasNoData(year, fileIndex); }, excluded);
        // Signals from the list are blocked while it is rebuilt.
        const QSignalBlocker block(list);
        list->clear();
        for (const KroFdcYear& year : years) {
            auto* item = new QListWidgetItem(QString::number(year.Year), list);
            item->setData(Qt::UserRole, year.Year);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(year.Ticked ? Qt::Checked : Qt::Unchecked);
        }
        count->setText(KroFdcCountText(years));
    };
    if (singlePeriod) {
        fill(preYears_, preCount_, y.SinglePeriodBeginYear, y.SinglePeriodEndYear, 1, buffer_.PreExcludedYears);
        // A single period fills the post-impact list from 0 to -1, an end before its begin.
        fill(postYears_, postCount_, 0, -1, 1, QString());
    } else if (twoFiles) {
        fill(preYears_, preCount_, y.TwoHDFPreImpactBeginYear, y.TwoHDFPreImpactEndYear, project_->PreImpactHDFFile(),
             buffer_.PreExcludedYears);
        fill(postYears_, postCount_, y.TwoHDFPostImpactBeginYear, y.TwoHDFPostImpactEndYear,
             project_->PostImpactFileIndex(), buffer_.PostExcludedYears);
    } else {
        fill(preYears_, preCount_, y.TwoPeriodBeginYear1, y.TwoPeriodEndYear1, 1, buffer_.PreExcludedYears);
        fill(postYears_, postCount_, y.TwoPeriodBeginYear2, y.TwoPeriodEndYear2, 1, buffer_.PostExcludedYears);
    }
    preListCaption_->setText(singlePeriod ? QStringLiteral("Year(s)") : QStringLiteral("Pre-Impact Year(s)"));
    postListBox_->setEnabled(!singlePeriod);
}

QString TfrmAnalysis::ExcludedYears(QListWidget* list) const { return KroExcludedYearsText(YearsOf(list)); }

void TfrmAnalysis::ShowTypeAndGroups() {
    if (singleBox_) {
        // A type's group box is enabled only while its button is checked and the mode is Normal.
        singleBox_->setEnabled(single_->isChecked() && mode_ == Mode::Normal);
        twoBox_->setEnabled(two_->isChecked() && mode_ == Mode::Normal);
    }
    // The limit days follow their checkbox in any mode. The season days also need Normal mode.
    for (KroDayEdit* day : limitDays_) day->setEnabled(limit_->isChecked());
    for (KroDayEdit* day : seasonDays_) day->setEnabled(seasons_->isChecked() && mode_ == Mode::Normal);
}

void TfrmAnalysis::ShowAdvanced() {
    const bool advanced = advanced_->isChecked();
    // The advanced-only controls and the low-flow note are never shown together.
    for (QWidget* widget : advancedOnly_) widget->setVisible(advanced);
    lowFlowNote_->setVisible(!advanced);
    smallFloodValue_->SetEnabled(smallFlood_->isChecked());
    largeFloodValue_->SetEnabled(largeFlood_->isChecked());
    extremeLowValue_->SetEnabled(extremeLow_->isChecked());
}

KroAnalysisSettings TfrmAnalysis::CollectSettings() const {
    // The settings start from the buffer's, so fields not on the form keep their values.
    KroAnalysisSettings s = buffer_.Settings;
    s.ReportTitle = title_->text().trimmed();
    if (single_)
        s.AnalysisType = single_->isChecked() ? KroSinglePeriodAnalysis : KroTwoPeriodAnalysis;
    else
        s.AnalysisType = KroTwoPeriodAnalysis;
    s.StatisticsType = parametric_->isChecked() ? KroParametricStatistics : KroNonParametricStatistics;
    s.WarningDays = warningDays_->value();
    for (auto it = numbers_.begin(); it != numbers_.end(); ++it)
        s.*std::get<double KroAnalysisSettings::*>(KroAnalysisSettingNamed(it.key()).field) = it.value()->value();
    s.LimitAnalysis = limit_->isChecked();
    s.LimitAnalysisStartDay = limitDays_[0]->Day();
    s.LimitAnalysisEndDay = limitDays_[1]->Day();
    s.UseTwoSeasons = seasons_->isChecked();
    s.Season1StartDay = seasonDays_[0]->Day();
    s.Season1EndDay = seasonDays_[1]->Day();
    s.Season2StartDay = seasonDays_[2]->Day();
    s.Season2EndDay = seasonDays_[3]->Day();
    s.AdvancedCalibrationFlag = advanced_->isChecked();
    s.SmallFloodDefinedFlag = smallFlood_->isChecked();
    s.LargeFloodDefinedFlag = largeFlood_->isChecked();
    s.ExtremeLowFlowDefinedFlag = extremeLow_->isChecked();
    for (KroThresholdEdit* threshold : thresholds_) threshold->Store(s);
    return s;
}

void TfrmAnalysis::ShowProblem(const KroAnalysisProblem& problem) {
    // The problem's page value is used directly as the tab index.
    pages_->setCurrentIndex(static_cast<int>(problem.Page));
    if (QWidget* control = ControlFor(problem.Setting)) control->setFocus();
    prompter_.ShowKroMessage(problem.Text, KroMessageKind::Warning, KroOk);
}

KroAnalysisProblem TfrmAnalysis::NameProblem(const QString& name) const {
    // A batch name is checked against the working directory, and any other name against the
    // project.
    return batch_ ? KroNewBatchNameProblem(*working_, name) : KroNewAnalysisNameProblem(*project_, name);
}

// A template has no years: only its settings are checked, against its own water year.
KroAnalysisProblem TfrmAnalysis::ValuesProblem(const KroAnalysisSettings& settings, const KroAnalysisYears& years,
                                               const QString& preExcluded, const QString& postExcluded) const {
    // A batch's settings are checked against its edited water year, not the stored one.
    if (batch_) return KroAnalysisSettingsProblem(settings, WaterYearBeginDay());
    return KroProjectAnalysisProblem(*project_, settings, years, preExcluded, postExcluded);
}

bool TfrmAnalysis::SaveIntoBuffer() {
    name_->setText(name_->text().trimmed());
    title_->setText(title_->text().trimmed());
    // The name is checked only for a new analysis, since it is read-only otherwise.
    if (buffer_.IsNewAnalysis)
        if (const KroAnalysisProblem problem = NameProblem(name_->text()); !problem.IsEmpty()) {
            ShowProblem(problem);
            return false;
        }
    const KroAnalysisSettings settings = CollectSettings();
    const KroAnalysisYears years = CollectYears();
    // Without year lists, the buffer's excluded-year text is kept as it is.
    const QString preExcluded = preYears_ ? ExcludedYears(preYears_) : buffer_.PreExcludedYears;
    const QString postExcluded = postYears_ ? ExcludedYears(postYears_) : buffer_.PostExcludedYears;
    if (const KroAnalysisProblem problem = ValuesProblem(settings, years, preExcluded, postExcluded);
        !problem.IsEmpty()) {
        ShowProblem(problem);
        return false;
    }
    // Nothing reaches the buffer until both checks pass. The edit time is stamped last.
    buffer_.AnalysisName = name_->text();
    buffer_.Settings = settings;
    if (analysis_) analysis_->Years = years;
    if (batch_) batch_->WaterYear = batchWaterYear_;
    buffer_.PreExcludedYears = preExcluded;
    buffer_.PostExcludedYears = postExcluded;
    buffer_.LastEdited = KroNow();
    return true;
}

void TfrmAnalysis::accept() {
    // When saving fails, the dialog stays open on the page of the problem.
    if (SaveIntoBuffer()) QDialog::accept();
}

void TfrmAnalysis::reject() {
    // Confirmation is asked only after a change. Any answer but Ok keeps the dialog open.
    if (changed_ &&
        prompter_.ShowKroMessage(QStringLiteral("Are you sure you want to discard your changes to this Analysis?"),
                                 KroMessageKind::Confirmation, KroOk | KroCancel) != KroOk)
        return;
    QDialog::reject();
}
