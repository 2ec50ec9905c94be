// The project definition page; see KroProjectDefinitionPage.h.
#include "ui/projects/KroProjectDefinitionPage.h"

#include "core/KroDateTexts.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroProject.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Values can be selected and copied with the mouse but not edited.
QLabel* ValueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The stored date is turned into a QDate before it is formatted as short date text.
QString DateText(KroDateTime date) { return KroShortDateText(KroDateOf(date)); }

} // namespace

// Only the files group gets a stretch factor, so any extra height goes to the data file tabs.
KroProjectDefinitionPage::KroProjectDefinitionPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeNamesGroup());
    layout->addWidget(MakeUnitsGroup());
    layout->addWidget(MakeWaterYearGroup());
    layout->addWidget(MakeFilesGroup(), 1);
}

QWidget* KroProjectDefinitionPage::MakeNamesGroup() {
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    name_ = ValueLabel(box);
    folder_ = ValueLabel(box);
    folder_->setWordWrap(true);
    auto* nameCaption = new QLabel(QStringLiteral("Project Name:"), box);
    auto* folderCaption = new QLabel(QStringLiteral("Working Directory:"), box);
    form->addRow(nameCaption, name_);
    form->addRow(folderCaption, folder_);
    // The name caption is left out; entering either value or the folder caption reaches
    // eventFilter, which asks for the name's hint.
    for (QWidget* hinted :
         {static_cast<QWidget*>(name_), static_cast<QWidget*>(folder_), static_cast<QWidget*>(folderCaption)})
        hinted->installEventFilter(this);
    return box;
}

QWidget* KroProjectDefinitionPage::MakeUnitsGroup() {
    auto* group = new QGroupBox(QStringLiteral("Flow rate units to use for output tables and graphs."), this);
    auto* row = new QHBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    // Captions and units of the two choices are only set by ShowProject; the button ids 0 and 1
    // are indexes into unitChoices_.
    for (int i = 0; i < 2; ++i) {
        units_[i] = new QRadioButton(group);
        buttons->addButton(units_[i], i);
        row->addWidget(units_[i]);
    }
    row->addStretch();
    connect(buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Only the newly checked button reports, and nothing is reported while ShowProject fills
        // the page.
        if (checked && !filling_) emit UnitsChosen(unitChoices_[id]);
    });
    return group;
}

QWidget* KroProjectDefinitionPage::MakeWaterYearGroup() {
    auto* group =
        new QGroupBox(QStringLiteral("Water Year definition for this project (using 1994 as an example)."), this);
    auto* row = new QHBoxLayout(group);
    auto* form = new QFormLayout;
    beginsOn_ = ValueLabel(group);
    endsOn_ = ValueLabel(group);
    form->addRow(QStringLiteral("Water Year 1994 begins on:"), beginsOn_);
    form->addRow(QStringLiteral("Water Year 1994 ends on:"), endsOn_);
    change_ = new QPushButton(QStringLiteral("Change"), group);
    row->addLayout(form);
    row->addStretch();
    row->addWidget(change_, 0, Qt::AlignVCenter);
    connect(change_, &QPushButton::clicked, this, &KroProjectDefinitionPage::ChangeWaterYearClicked);
    return group;
}

QWidget* KroProjectDefinitionPage::MakeFilesGroup() {
    auto* group = new QGroupBox(QStringLiteral("Hydro Data File Information:"), this);
    auto* layout = new QVBoxLayout(group);
    fileTabs_ = new QTabWidget(group);
    layout->addWidget(fileTabs_);
    // fileIndex counts from 1 for the signals and getters, while files_ and the tab positions
    // count from 0, hence fileIndex - 1.
    for (int fileIndex = 1; fileIndex <= 2; ++fileIndex) files_[fileIndex - 1] = MakeFileTab(fileIndex);
    return group;
}

KroProjectDefinitionPage::FileTab KroProjectDefinitionPage::MakeFileTab(int fileIndex) {
    FileTab tab;
    tab.page = new QWidget(fileTabs_);
    auto* form = new QFormLayout;
    tab.earliest = ValueLabel(tab.page);
    tab.latest = ValueLabel(tab.page);
    tab.units = ValueLabel(tab.page);
    form->addRow(QStringLiteral("Earliest Recorded Date:"), tab.earliest);
    form->addRow(QStringLiteral("Latest Recorded Date:"), tab.latest);
    form->addRow(QStringLiteral("Flow Rate in:"), tab.units);
    tab.pre = new QRadioButton(QStringLiteral("Use as Pre-Impact"), tab.page);
    tab.post = new QRadioButton(QStringLiteral("Use as Post-Impact"), tab.page);
    tab.open = new QPushButton(QStringLiteral("&Open"), tab.page);
    auto* choices = new QVBoxLayout;
    choices->addWidget(tab.pre);
    choices->addWidget(tab.post);
    choices->addStretch();
    auto* row = new QHBoxLayout(tab.page);
    row->addLayout(form);
    row->addSpacing(24);
    row->addLayout(choices);
    row->addStretch();
    row->addWidget(tab.open, 0, Qt::AlignBottom);
    // The tab caption stays empty until ShowFile puts the file's base name on it.
    fileTabs_->addTab(tab.page, QString());

    // Choosing post-impact on one tab makes the other file the pre-impact one, so both buttons
    // report a pre-impact file: on tab 1, Pre sends 1 and Post sends 2.
    const int other = fileIndex == 1 ? 2 : 1;
    connect(tab.pre, &QRadioButton::toggled, this, [this, fileIndex](bool checked) {
        // Pre and Post share one parent and are mutually exclusive, so only the button being
        // turned on sends a signal.
        if (checked && !filling_) emit PreImpactFileChosen(fileIndex);
    });
    connect(tab.post, &QRadioButton::toggled, this, [this, other](bool checked) {
        if (checked && !filling_) emit PreImpactFileChosen(other);
    });
    // Opening is reported for the tab's own file only; the window does the work.
    connect(tab.open, &QPushButton::clicked, this, [this, fileIndex] { emit OpenDataFileClicked(fileIndex); });
    return tab;
}

void KroProjectDefinitionPage::ShowProject(TKroProject& project, const QString& nameText, const QString& folderText) {
    ShowNames(nameText, folderText);
    // filling_ silences the unit buttons' idToggled handler while the choices are rebuilt and
    // checked.
    filling_ = true;
    // If IsFlowRate holds for the project's units the choices are Cfs and Cms, otherwise Feet and
    // Meters.
    const bool flowRates = IsFlowRate(project.FlowRate());
    unitChoices_[0] = flowRates ? TKroFlowUnits::Cfs : TKroFlowUnits::Feet;
    unitChoices_[1] = flowRates ? TKroFlowUnits::Cms : TKroFlowUnits::Meters;
    for (int i = 0; i < 2; ++i) {
        units_[i]->setText(FlowUnitLongName(unitChoices_[i]));
        units_[i]->setChecked(project.FlowRate() == unitChoices_[i]);
    }
    filling_ = false;
    ShowWaterYear(project);
    ShowDataFiles(project);
}

void KroProjectDefinitionPage::ShowNames(const QString& nameText, const QString& folderText) {
    name_->setText(nameText);
    folder_->setText(folderText);
}

void KroProjectDefinitionPage::ShowWaterYear(const TKroProject& project) {
    const QDate start = KroDateOf(UnpackDate(project.WaterYear().StartsOn));
    beginsOn_->setText(KroShortDateText(start));
    // The year ends one day before the same date a year later: a start of 1 October 1994 gives 30
    // September 1995.
    endsOn_->setText(KroShortDateText(start.addYears(1).addDays(-1)));
}

void KroProjectDefinitionPage::ShowDataFiles(const TKroProject& project) {
    // Setting the Pre and Post buttons below fires their toggled handlers; filling_ keeps them
    // from reporting.
    filling_ = true;
    const bool twoFiles = project.IsTwoFileProject();
    ShowFile(1, project.HydroDataFile(), project.PreImpactHDFFile() == 1, twoFiles);
    // File 2 is shown even for one-file projects, so a missing second file clears its labels.
    ShowFile(2, project.HydroDataFile2(), project.PreImpactHDFFile() == 2, twoFiles);
    // The second tab is hidden unless the project has two files.
    fileTabs_->setTabVisible(1, twoFiles);
    filling_ = false;
}

void KroProjectDefinitionPage::ShowFile(int fileIndex, const TKroHydroDataFile* file, bool pre, bool twoFiles) {
    const FileTab& tab = files_[fileIndex - 1];
    // A null file leaves the caption and every label empty.
    fileTabs_->setTabText(fileIndex - 1, file ? file->BaseName() : QString());
    tab.earliest->setText(file ? DateText(file->LowestDate) : QString());
    tab.latest->setText(file ? DateText(file->HighestDate) : QString());
    tab.units->setText(file ? FlowUnitLongName(file->FlowRateUnits()) : QString());
    tab.pre->setVisible(twoFiles);
    tab.post->setVisible(twoFiles);
    // Pre and Post are always set opposite each other; the caller holds filling_ so neither change
    // is reported.
    tab.pre->setChecked(pre);
    tab.post->setChecked(!pre);
}

bool KroProjectDefinitionPage::eventFilter(QObject* watched, QEvent* event) {
    // Any Enter on a watched widget asks for the hint; the event still goes to the base filter and
    // is not consumed.
    if (event->type() == QEvent::Enter) emit NameHintWanted();
    return QWidget::eventFilter(watched, event);
}
