// The six pages of the analysis definition form and their controls.
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/KroAnalysisSettingsTable.h"
#include "projects/KroEditAnalysis.h"
#include "projects/KroFdcYearList.h"
#include "projects/TKroProject.h"
#include "ui/projects/KroDayEdit.h"
#include "ui/projects/KroPeriodBarHolder.h"
#include "ui/projects/KroThresholdEdit.h"
#include "ui/projects/KroYearBarPainter.h"
#include "ui/projects/TKroDateRangePanel.h"
#include "ui/projects/TKroImpactPanel.h"
#include "ui/projects/TfrmAnalysis.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLabel* Wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Flow-rate bounds for threshold edits of a batch template, which has no project to supply its own
// lowest and highest rates.
constexpr KroValueRange kBatchFlowRateRange{0.01, 1e9};

// A missing file gives an empty name, so the callers' captions simply leave the file out.
QString BaseName(const TKroHydroDataFile* file) { return file ? file->BaseName() : QString(); }

// A row of widgets and texts, left-aligned.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    // The layout has no parent; the caller takes ownership by adding it to its own layout, and the
    // final stretch pushes the widgets to the left.
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace

// Builds a two-decimal number edit whose range, help and key come from the settings-table entry,
// and records it in numbers_ so loading, collecting and ControlFor can find it by that key.
QDoubleSpinBox* TfrmAnalysis::NumberEdit(const char* key, QWidget* parent) {
    const KroAnalysisSetting& setting = KroAnalysisSettingNamed(QLatin1String(key));
    auto* edit = new QDoubleSpinBox(parent);
    edit->setDecimals(2);
    const double step = 0.01;
    // An infinite bound opens the edit to ±1e9. A strict minimum ("aboveMinimum") is raised by one
    // step: a minimum of 0 that must be exceeded gives a lowest value of 0.01, the smallest value
    // two decimals can show.
    edit->setRange(std::isfinite(setting.minimum) ? setting.minimum + (setting.aboveMinimum ? step : 0) : -1e9,
                   std::isfinite(setting.maximum) ? setting.maximum : 1e9);
    edit->setToolTip(QString::fromLatin1(setting.help));
    numbers_.insert(QLatin1String(key), edit);
    connect(edit, &QDoubleSpinBox::valueChanged, this, &TfrmAnalysis::MarkChanged);
    return edit;
}

// The project's flow unit and its lowest and highest flow rates bound the edit; without a project,
// cfs and kBatchFlowRateRange are used.
KroThresholdEdit* TfrmAnalysis::ThresholdEdit(const char* unitsKey, QWidget* parent) {
    // A template meets many data files: its flow rates are in cfs and any positive value.
    auto* edit = project_ ? new KroThresholdEdit(unitsKey, project_->FlowRate(), project_->LowestFlowRate,
                                                 project_->HighestFlowRate, parent)
                          : new KroThresholdEdit(unitsKey, TKroFlowUnits::Cfs, kBatchFlowRateRange.Minimum,
                                                 kBatchFlowRateRange.Maximum, parent);
    // thresholds_ keeps every threshold edit in creation order, so they can be handled together
    // later.
    thresholds_ << edit;
    connect(edit, &KroThresholdEdit::Changed, this, &TfrmAnalysis::MarkChanged);
    return edit;
}

QWidget* TfrmAnalysis::MakeTitlePage() {
    auto* page = new QWidget(pages_);
    auto* form = new QFormLayout;
    name_ = new QLineEdit(page);
    title_ = new QLineEdit(page);
    title_->setToolTip(QStringLiteral("Title for output tables and graphs"));
    form->addRow(QStringLiteral("Analysis Name:"), name_);
    form->addRow(QStringLiteral("Title:"), title_);
    controls_.insert(QStringLiteral("name"), name_);
    controls_.insert(QStringLiteral("title"), title_);
    // When the name is finished and the title is blank, the trimmed name becomes the title.
    // setText does not emit textEdited, so this copy marks no change itself; the user's edit of
    // the name already did.
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        if (title_->text().trimmed().isEmpty()) title_->setText(name_->text().trimmed());
    });
    connect(name_, &QLineEdit::textEdited, this, &TfrmAnalysis::MarkChanged);
    connect(title_, &QLineEdit::textEdited, this, &TfrmAnalysis::MarkChanged);

    auto* divide = new QGroupBox(QStringLiteral("Divide the data by a constant:"), page);
    auto* divideRows = new QFormLayout(divide);
    QDoubleSpinBox* first = NumberEdit("divide-by", divide);
    QDoubleSpinBox* second = NumberEdit("divide-by-second", divide);
    // The second divisor applies only to a two-file project, so it stays disabled in every other
    // case, batch mode included.
    second->setEnabled(project_ && project_->IsTwoFileProject());
    // With a named first file the caption reads "1st Period (name)"; with no project or no name,
    // it reads just "1st Period".
    const QString firstFile = project_ ? BaseName(project_->PreImpactFile()) : QString();
    divideRows->addRow(QStringLiteral("1st Period") +
                           (firstFile.isEmpty() ? QString() : QStringLiteral(" (") + firstFile + QStringLiteral(")")),
                       first);
    divideRows->addRow(QStringLiteral("2nd Period"), second);

    warningDays_ = new QSpinBox(page);
    // The spin box takes its whole-day range from the table entry, truncating the bounds to int.
    const KroAnalysisSetting& days = KroAnalysisSettingNamed("warning-days");
    warningDays_->setRange(static_cast<int>(days.minimum), static_cast<int>(days.maximum));
    controls_.insert(QStringLiteral("warning-days"), warningDays_);
    connect(warningDays_, &QSpinBox::valueChanged, this, &TfrmAnalysis::MarkChanged);
    auto* warning = Wrapped(QStringLiteral("The Kro will issue a warning if it attempts to interpolate across a "
                                           "missing data gap  longer than "),
                            page);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(divide);
    layout->addWidget(warning);
    // The spin box and "days" sit on a row under the wrapped text, completing its sentence.
    layout->addLayout(Row({warningDays_, new QLabel(QStringLiteral("days"), page)}));
    layout->addStretch();
    return page;
}

void TfrmAnalysis::MakePeriodPanels(QWidget* parent) {
    // Both periods use the same panel type; the page that calls this decides where they sit.
    prePanel_ = new TKroDateRangePanel(parent);
    postPanel_ = new TKroDateRangePanel(parent);
    // A begin key and an end key point to the same panel, so a problem with either end focuses the
    // whole range panel.
    controls_.insert(QStringLiteral("pre-begin"), prePanel_);
    controls_.insert(QStringLiteral("pre-end"), prePanel_);
    controls_.insert(QStringLiteral("post-begin"), postPanel_);
    controls_.insert(QStringLiteral("post-end"), postPanel_);
    for (TKroDateRangePanel* panel : {prePanel_, postPanel_}) {
        // Moving either end of either period goes through YearsMoved.
        connect(panel, &TKroDateRangePanel::OnFirstYearsSplitterMoved, this, &TfrmAnalysis::YearsMoved);
        connect(panel, &TKroDateRangePanel::OnLastYearsSplitterMoved, this, &TfrmAnalysis::YearsMoved);
    }
}

QWidget* TfrmAnalysis::MakeYearsPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    // A two-file project has fixed pre- and post-impact files, so the page shows only their two
    // range panels. This branch leaves single_, two_, singlePanel_ and impactPanel_ null and puts
    // no "type" key into controls_.
    if (project_ && project_->IsTwoFileProject()) {
        MakePeriodPanels(page);
        layout->addWidget(new QLabel(
            QStringLiteral("Analysis of two Hydro Data files, one as Pre-Impact, one as Post-Impact"), page));
        layout->addWidget(
            new QLabel(QStringLiteral("Pre-Impact Hydro Data File: ") + BaseName(project_->PreImpactFile()), page));
        layout->addWidget(prePanel_);
        layout->addWidget(
            new QLabel(QStringLiteral("Post-Impact Hydro Data File: ") + BaseName(project_->PostImpactFile()), page));
        layout->addWidget(postPanel_);
        layout->addStretch();
        return page;
    }

    // A template chooses only the kind: each data file gets its own years.
    auto* type = new QGroupBox(QStringLiteral("Type of analysis"), page);
    auto* typeLayout = new QVBoxLayout(type);
    auto* typeGroup = new QButtonGroup(type);
    // In batch mode the captions drop the trailing colon, because no period panel follows them.
    single_ = new QRadioButton(
        batch_ ? QStringLiteral("Analyze a single period") : QStringLiteral("Analyze a single period:"), type);
    two_ =
        new QRadioButton(batch_ ? QStringLiteral("Compare two periods") : QStringLiteral("Compare two periods:"), type);
    typeGroup->addButton(single_);
    typeGroup->addButton(two_);
    // The "type" key maps to the single-period button, and that button receives focus when the
    // type is in question.
    controls_.insert(QStringLiteral("type"), single_);
    layout->addWidget(type);
    layout->addStretch();
    // A batch template gets only the two choices and a note. Within a button group, changing the
    // choice always toggles single_, so one connection is enough to mark the change.
    if (batch_) {
        typeLayout->addWidget(single_);
        typeLayout->addWidget(two_);
        typeLayout->addWidget(
            Wrapped(QStringLiteral("The years of each data file are chosen in the batch's years table."), type));
        connect(single_, &QRadioButton::toggled, this, &TfrmAnalysis::MarkChanged);
        return page;
    }

    // A single period has one range panel; its begin and end keys both lead to it.
    singlePanel_ = new TKroDateRangePanel(type);
    controls_.insert(QStringLiteral("single-begin"), singlePanel_);
    controls_.insert(QStringLiteral("single-end"), singlePanel_);
    connect(singlePanel_, &TKroDateRangePanel::OnFirstYearsSplitterMoved, this, &TfrmAnalysis::YearsMoved);
    connect(singlePanel_, &TKroDateRangePanel::OnLastYearsSplitterMoved, this, &TfrmAnalysis::YearsMoved);
    impactPanel_ = new TKroImpactPanel(type);
    controls_.insert(QStringLiteral("impact"), impactPanel_);
    // Moving the impact year redraws the year panels before YearsMoved runs, so the later steps
    // work on the new split.
    connect(impactPanel_, &TKroImpactPanel::OnImpactSplitterMoved, this, [this] {
        ShowYears();
        YearsMoved();
    });

    singleBox_ = new QWidget(type);
    auto* singleLayout = new QVBoxLayout(singleBox_);
    singleLayout->addWidget(
        Wrapped(QStringLiteral("Drag the ends of the bar to leave years out of the period."), singleBox_));
    singleLayout->addWidget(singlePanel_);
    twoBox_ = new QWidget(type);
    MakePeriodPanels(twoBox_);
    auto* twoLayout = new QGridLayout(twoBox_);
    twoLayout->addWidget(new QLabel(QStringLiteral("Impact year:"), twoBox_), 0, 0);
    twoLayout->addWidget(impactPanel_, 0, 1);
    // Each period's bar lies under its part of the impact bar.
    const auto spans = [this](int width) {
        return KroLayOutPeriodBars(impactPanel_->DataFirstYear(), impactPanel_->DataLastYear(),
                                   impactPanel_->ImpactYear(), width, KroYearBarPainter::HandleWidth);
    };
    // Each holder is given only its own half of the layout and calls it with its current width, so
    // the period bars line up with the impact bar when resized.
    preBarRow_ = new KroPeriodBarHolder(
        prePanel_, [spans](int width) { return spans(width).PreImpact; }, twoBox_);
    postBarRow_ = new KroPeriodBarHolder(
        postPanel_, [spans](int width) { return spans(width).PostImpact; }, twoBox_);
    twoLayout->addWidget(new QLabel(QStringLiteral("Pre-Impact:"), twoBox_), 1, 0);
    twoLayout->addWidget(preBarRow_, 1, 1);
    twoLayout->addWidget(new QLabel(QStringLiteral("Post-Impact:"), twoBox_), 2, 0);
    twoLayout->addWidget(postBarRow_, 2, 1);
    typeLayout->addWidget(single_);
    typeLayout->addWidget(singleBox_);
    typeLayout->addWidget(two_);
    typeLayout->addWidget(twoBox_);
    // Switching type changes which boxes are shown and the years in use, and both buttons are
    // covered through single_'s toggle.
    connect(single_, &QRadioButton::toggled, this, [this] {
        ShowTypeAndGroups();
        YearsMoved();
    });
    return page;
}

QWidget* TfrmAnalysis::MakeDaysPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    const QString order = KroDayEdit::DayOrderSuffix();
    waterYearLabel_ = new QLabel(page);
    // The label must exist before ShowWaterYear fills it; here it shows the project's start, or
    // the template's in batch mode.
    ShowWaterYear();
    if (batch_) {
        // Only a template may change its water year here; the button sits beside the label on one
        // row.
        waterYearButton_ = new QPushButton(QStringLiteral("Change Batch Water Year Start Day"), page);
        connect(waterYearButton_, &QPushButton::clicked, this, &TfrmAnalysis::ChangeBatchWaterYear);
        layout->addLayout(Row({waterYearLabel_, waterYearButton_}));
    } else {
        layout->addWidget(waterYearLabel_);
    }

    auto* limitBox = new QGroupBox(page);
    auto* limitLayout = new QFormLayout(limitBox);
    limit_ = new QCheckBox(QStringLiteral("Yes, Limit Analysis to only a part of the year."), limitBox);
    controls_.insert(QStringLiteral("limit"), limit_);
    limitLayout->addRow(limit_);
    const char* limitKeys[] = {"limit-start", "limit-end"};
    const QString limitCaptions[] = {QStringLiteral("Begin on day ") + order,
                                     QStringLiteral("and end on day ") + order};
    for (int i = 0; i < 2; ++i) {
        limitDays_[i] = new KroDayEdit(limitBox);
        // The key points to the inner date edit, not the KroDayEdit wrapper, so a reported problem
        // focuses the field the user types in.
        controls_.insert(QLatin1String(limitKeys[i]), limitDays_[i]->DateEdit());
        limitLayout->addRow(limitCaptions[i], limitDays_[i]);
        connect(limitDays_[i], &KroDayEdit::DayChanged, this, &TfrmAnalysis::MarkChanged);
    }
    layout->addWidget(limitBox);

    auto* seasonBox = new QGroupBox(page);
    auto* seasonLayout = new QGridLayout(seasonBox);
    seasons_ = new QCheckBox(QStringLiteral("Yes, Use Two Seasons"), seasonBox);
    controls_.insert(QStringLiteral("seasons"), seasons_);
    seasonLayout->addWidget(seasons_, 0, 0, 1, 4);
    // Keys and captions run in the same order as seasonDays_: season 1 start and end, then season
    // 2 start and end.
    const char* seasonKeys[] = {"season1-start", "season1-end", "season2-start", "season2-end"};
    const QString seasonCaptions[] = {
        QStringLiteral("Season 1 begins on day ") + order, QStringLiteral(", and ends on day ") + order,
        QStringLiteral("Season 2 begins on day ") + order, QStringLiteral(", and ends on day ") + order};
    for (int i = 0; i < 4; ++i) {
        seasonDays_[i] = new KroDayEdit(seasonBox);
        controls_.insert(QLatin1String(seasonKeys[i]), seasonDays_[i]->DateEdit());
        // Two days share each grid row: i = 0 and 1 fill row 1 (columns 0–1 and 2–3), i = 2 and 3
        // fill row 2. Row 0 holds the check box across all four columns.
        seasonLayout->addWidget(new QLabel(seasonCaptions[i], seasonBox), 1 + i / 2, (i % 2) * 2);
        seasonLayout->addWidget(seasonDays_[i], 1 + i / 2, (i % 2) * 2 + 1);
        connect(seasonDays_[i], &KroDayEdit::DayChanged, this, &TfrmAnalysis::MarkChanged);
    }
    layout->addWidget(seasonBox);
    layout->addStretch();

    // Switching a group off clears its days.
    connect(limit_, &QCheckBox::toggled, this, [this](bool on) {
        // The days are cleared before ShowTypeAndGroups, so the group's state is updated after the
        // days are already empty.
        if (!on)
            for (KroDayEdit* day : limitDays_) day->Clear();
        ShowTypeAndGroups();
        MarkChanged();
    });
    connect(seasons_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            for (KroDayEdit* day : seasonDays_) day->Clear();
        ShowTypeAndGroups();
        MarkChanged();
    });
    return page;
}

QWidget* TfrmAnalysis::MakeStatisticsPage() {
    auto* page = new QWidget(pages_);
    auto* box = new QGroupBox(QStringLiteral("Select Type of Statistics"), page);
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    // Non-parametric is listed first and holds the "statistics" key, so a statistics problem
    // focuses it.
    nonParametric_ = new QRadioButton(QStringLiteral("Use Non-Parametric (percentile) statistics:"), box);
    parametric_ = new QRadioButton(QStringLiteral("Use Parametric (mean/standard deviation) statistics:"), box);
    group->addButton(nonParametric_);
    group->addButton(parametric_);
    controls_.insert(QStringLiteral("statistics"), nonParametric_);
    // Each option line puts its text in column 1, a number edit registered under the key in column
    // 2 and the unit in column 3. Column 0 is left empty as a 20-pixel indent under the radio
    // button, which spans all four columns.
    const auto line = [&](int row, const QString& before, const char* key, const QString& after) {
        grid->addWidget(Wrapped(before, box), row, 1);
        grid->addWidget(NumberEdit(key, box), row, 2);
        grid->addWidget(new QLabel(after, box), row, 3);
    };
    grid->addWidget(nonParametric_, 0, 0, 1, 4);
    line(1, QStringLiteral("High flow and Low flow pulse thresholds are the median plus or minus"), "pulse-percent",
         QStringLiteral("Percent"));
    line(2, QStringLiteral("RVA Category boundaries are the median plus or minus "), "rva-percent",
         QStringLiteral("Percent"));
    grid->addWidget(parametric_, 3, 0, 1, 4);
    line(4, QStringLiteral("High and low flow pulse thresholds are defined as the mean plus or minus"), "pulse-sd",
         QStringLiteral("Standard Deviation(s)  "));
    line(5, QStringLiteral("RVA Category boundaries are the mean plus or minus "), "rva-sd",
         QStringLiteral("Standard Deviation(s)"));
    grid->setColumnMinimumWidth(0, 20);
    grid->setColumnStretch(1, 1);
    // In the exclusive group, toggling either choice toggles parametric_, so one connection
    // catches every change.
    connect(parametric_, &QRadioButton::toggled, this, &TfrmAnalysis::MarkChanged);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

QWidget* TfrmAnalysis::MakeFlowComponentsPage() {
    auto* page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    advanced_ = new QCheckBox(QStringLiteral("Use Advanced Calibration Parameters"), page);
    controls_.insert(QStringLiteral("advanced-calibration"), advanced_);
    layout->addWidget(advanced_);

    auto* separation = new QGroupBox(QStringLiteral("Initial High Flow/Low Flow Separation"), page);
    auto* grid = new QGridLayout(separation);
    // Both separation thresholds are built, and each one's value and unit widgets are placed in
    // their own grid cells.
    highFlow_ = ThresholdEdit("high-flow-units", separation);
    lowFlow_ = ThresholdEdit("low-flow-units", separation);
    grid->addWidget(new QLabel(QStringLiteral("All flows that exceed:"), separation), 0, 0);
    grid->addWidget(highFlow_->Value(), 0, 1);
    grid->addWidget(highFlow_->Units(), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("will be classified as High Flows."), separation), 0, 3);
    auto* lowCaption = new QLabel(QStringLiteral("All flows that are below:"), separation);
    auto* lowAfter = new QLabel(QStringLiteral("will be classified as Low Flows."), separation);
    grid->addWidget(lowCaption, 1, 0);
    grid->addWidget(lowFlow_->Value(), 1, 1);
    grid->addWidget(lowFlow_->Units(), 1, 2);
    grid->addWidget(lowAfter, 1, 3);
    // The note occupies row 2 across the grid, separate from the low-flow row above it.
    lowFlowNote_ =
        new QLabel(QStringLiteral("All flows below this level will be classified as Low Flows."), separation);
    grid->addWidget(lowFlowNote_, 2, 0, 1, 4);
    auto* rates = new QWidget(separation);
    auto* ratesLayout = new QGridLayout(rates);
    ratesLayout->setContentsMargins(0, 0, 0, 0);
    // The rate-of-change rows sit in a margin-free inner widget, so the whole block can be shown
    // or hidden as one widget.
    ratesLayout->addWidget(Wrapped(QStringLiteral("Between these two flow levels, a High Flow will begin when flow "
                                                  "increases by more than:"),
                                   rates),
                           0, 0);
    ratesLayout->addWidget(NumberEdit("high-flow-start-percent", rates), 0, 1);
    ratesLayout->addWidget(
        Wrapped(QStringLiteral("percent per day, and will end when flow decreases by less than:"), rates), 1, 0);
    ratesLayout->addWidget(NumberEdit("high-flow-end-percent", rates), 1, 1);
    ratesLayout->addWidget(new QLabel(QStringLiteral("percent per day. "), rates), 1, 2);
    ratesLayout->setColumnStretch(0, 1);
    grid->addWidget(rates, 3, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    // advancedOnly_ holds the low-flow caption, value, units and closing text along with the rate
    // block; lowFlowNote_ and the high-flow row are not in it.
    advancedOnly_ = QList<QWidget*>{lowCaption, lowAfter, lowFlow_->Value(), lowFlow_->Units(), rates};
    layout->addWidget(separation);

    auto* events = new QGroupBox(QStringLiteral("Flood and Extreme Low Flow definitions"), page);
    auto* eventGrid = new QGridLayout(events);
    smallFlood_ =
        new QCheckBox(QStringLiteral("A small flood event is defined as an initial high flow that exceeds:"), events);
    largeFlood_ =
        new QCheckBox(QStringLiteral("A large flood event is defined as an initial high flow that exceeds:"), events);
    extremeLow_ = new QCheckBox(QStringLiteral("An Extreme Low Flow is defined as an initial low flow below:"), events);
    smallFloodValue_ = ThresholdEdit("small-flood-units", events);
    largeFloodValue_ = ThresholdEdit("large-flood-units", events);
    extremeLowValue_ = ThresholdEdit("extreme-low-units", events);
    // Each event pairs its check box with its threshold edit. The box spans row r, and the value
    // and units go in row r + 1, columns 1 and 2, indented by column 0; rows run 0/1, 2/3 and 4/5.
    const std::pair<QCheckBox*, KroThresholdEdit*> rows[] = {
        {smallFlood_, smallFloodValue_}, {largeFlood_, largeFloodValue_}, {extremeLow_, extremeLowValue_}};
    int row = 0;
    for (const auto& [box, edit] : rows) {
        eventGrid->addWidget(box, row, 0, 1, 3);
        eventGrid->addWidget(edit->Value(), row + 1, 1);
        eventGrid->addWidget(edit->Units(), row + 1, 2);
        // Ticking or unticking an event runs ShowAdvanced and marks the form changed, the same as
        // the advanced box below.
        connect(box, &QCheckBox::toggled, this, [this] {
            ShowAdvanced();
            MarkChanged();
        });
        row += 2;
    }
    eventGrid->setColumnMinimumWidth(0, 20);
    eventGrid->setColumnStretch(2, 1);
    // Problems with an event focus its check box, not its value edit.
    controls_.insert(QStringLiteral("small-flood"), smallFlood_);
    controls_.insert(QStringLiteral("large-flood"), largeFlood_);
    controls_.insert(QStringLiteral("extreme-low"), extremeLow_);
    layout->addWidget(events);
    layout->addStretch();
    connect(advanced_, &QCheckBox::toggled, this, [this] {
        ShowAdvanced();
        MarkChanged();
    });
    return page;
}

void TfrmAnalysis::ShowWaterYear() {
    const QString order = KroDayEdit::DayOrderSuffix();
    // The day is placed in 1996, a leap year, so Julian day 60 shows as 29 Feb and day 275 as 1
    // Oct.
    const int beginDay = WaterYearBeginDay();
    const QDate first = QDate(1996, 1, 1).addDays(beginDay - 1);
    // The day in the order and with the separator that the caption names ("(dd.mm):").
    const QString separator = order.mid(3, 1);
    const QString format = order.startsWith(QStringLiteral("(dd"))
        ? QStringLiteral("dd") + separator + QStringLiteral("MM")
        : QStringLiteral("MM") + separator + QStringLiteral("dd");
    waterYearLabel_->setText(QStringLiteral("The water year starts on day ") + order + QStringLiteral("  ") +
                             first.toString(format) + QStringLiteral("    Julian Day: ") + QString::number(beginDay));
}

QWidget* TfrmAnalysis::MakeFlowDurationPage() {
    auto* page = new QWidget(pages_);
    // In batch mode this page holds only the note; preYears_, postYears_, their counts, the
    // caption label and postListBox_ are not created.
    if (batch_) {
        // Each data file has its own years, so none can be left out here.
        auto* layout = new QVBoxLayout(page);
        flowDurationNote_ =
            Wrapped(QStringLiteral("For batch processing, the selected year capability is not available.  \n"
                                   "Flow duration curves will be computed using data for all available years."),
                    page);
        layout->addWidget(flowDurationNote_);
        layout->addStretch();
        return page;
    }
    auto* layout = new QHBoxLayout(page);
    // Builds one column (caption, year list and count label) and writes the new widgets into the
    // member references it is given. The caption label is stored only when a pointer is passed,
    // and the column widget is returned.
    const auto list = [&](const QString& caption, QListWidget*& years, QLabel*& count, QLabel** captionLabel) {
        auto* box = new QWidget(page);
        auto* boxLayout = new QVBoxLayout(box);
        auto* label = new QLabel(caption, box);
        if (captionLabel) *captionLabel = label;
        years = new QListWidget(box);
        count = new QLabel(box);
        boxLayout->addWidget(label);
        boxLayout->addWidget(years, 1);
        boxLayout->addWidget(count);
        // years and count are copied into the slot as pointers, so each list updates its own count
        // label from its ticked years, whichever list is built later.
        connect(years, &QListWidget::itemChanged, this, [this, years, count] {
            count->setText(KroFdcCountText(YearsOf(years)));
            MarkChanged();
        });
        layout->addWidget(box);
        return box;
    };
    list(QStringLiteral("Pre-Impact Year(s)"), preYears_, preCount_, &preListCaption_);
    // Only the post-impact column and the pre-impact caption are kept, as the two parts of this
    // page that can still change after building.
    postListBox_ = list(QStringLiteral("Post-Impact Year(s)"), postYears_, postCount_, nullptr);
    // Exclusion problems focus the matching year list.
    controls_.insert(QStringLiteral("exclude-pre"), preYears_);
    controls_.insert(QStringLiteral("exclude-post"), postYears_);
    return page;
}
