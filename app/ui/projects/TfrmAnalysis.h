// The analysis definition form: an analysis of a project, or a batch
// template, shown in six pages over an edit buffer. Save checks the values in
// the model's order (the first problem selects its page, focuses its control
// and is shown) and copies them into the buffer; the caller applies the
// buffer. Ranges, units and defaults come from the analysis settings table.
#pragma once

#include "core/KroDayCalendar.h"
#include "projects/KroAnalysisChecks.h"
#include "projects/KroAnalysisSettings.h"
#include "projects/KroFdcYearList.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>

class KroDayEdit;
class KroPeriodBarHolder;
class KroPrompter;
class KroThresholdEdit;
class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QPushButton;
class QTabWidget;
class TBatchEditAnalysis;
class TCustomEditAnalysis;
class TEditAnalysis;
class TKroDateRangePanel;
class TKroImpactPanel;
class TKroProject;
class TKroWorkingDirectory;

class TfrmAnalysis : public QDialog {
    Q_OBJECT
public:
    // Restricted: results of the analysis are open, so its kind, years,
    // seasons and statistics cannot change.
    enum class Mode { Normal, Restricted };

    TfrmAnalysis(TEditAnalysis& buffer, KroPrompter& prompter, Mode mode, QWidget* parent = nullptr);
    // Batch mode: a template of the working directory, which has no years of
    // its own; its water year is the buffer's and may be changed here.
    TfrmAnalysis(TBatchEditAnalysis& buffer, TKroWorkingDirectory& working, KroPrompter& prompter,
                 QWidget* parent = nullptr);
    ~TfrmAnalysis() override;

    bool IsBatchMode() const { return batch_ != nullptr; }

    void ShowPage(int page);
    int CurrentPage() const;
    bool Changed() const { return changed_; }

    // Checks the values; the first problem is shown and false returned.
    // Otherwise the values are in the buffer.
    bool SaveIntoBuffer();
    void accept() override;
    void reject() override;

    // Controls, for the tests and the screenshots.
    QTabWidget* Pages() const { return pages_; }
    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* TitleEdit() const { return title_; }
    QRadioButton* SinglePeriodChoice() const { return single_; }
    QRadioButton* TwoPeriodChoice() const { return two_; }
    TKroDateRangePanel* SinglePeriodPanel() const { return singlePanel_; }
    TKroImpactPanel* ImpactPanel() const { return impactPanel_; }
    TKroDateRangePanel* PrePeriodPanel() const { return prePanel_; }
    TKroDateRangePanel* PostPeriodPanel() const { return postPanel_; }
    QCheckBox* LimitBox() const { return limit_; }
    KroDayEdit* LimitDay(int index) const { return limitDays_[index]; }
    QCheckBox* SeasonsBox() const { return seasons_; }
    KroDayEdit* SeasonDay(int index) const { return seasonDays_[index]; }
    QRadioButton* ParametricChoice() const { return parametric_; }
    QRadioButton* NonParametricChoice() const { return nonParametric_; }
    QCheckBox* AdvancedBox() const { return advanced_; }
    KroThresholdEdit* HighFlow() const { return highFlow_; }
    KroThresholdEdit* LowFlow() const { return lowFlow_; }
    QCheckBox* SmallFloodBox() const { return smallFlood_; }
    KroThresholdEdit* SmallFlood() const { return smallFloodValue_; }
    KroThresholdEdit* ExtremeLow() const { return extremeLowValue_; }
    QListWidget* PreYearList() const { return preYears_; }
    QListWidget* PostYearList() const { return postYears_; }
    QLabel* PreYearCount() const { return preCount_; }
    QLabel* WaterYearLabel() const { return waterYearLabel_; }
    // Batch mode only: "Change Batch Water Year Start Day".
    QPushButton* WaterYearButton() const { return waterYearButton_; }
    // Batch mode only: the text shown instead of the flow-duration year lists.
    QLabel* FlowDurationNote() const { return flowDurationNote_; }
    // The control that shows a setting of the table (or "name", a year key).
    QWidget* ControlFor(const QString& setting) const;

private:
    TfrmAnalysis(TCustomEditAnalysis& buffer, TKroProject* project, Mode mode, KroPrompter& prompter, QWidget* parent);
    void Build();
    // Julian day on which the water year of the project, or of the template, starts.
    int WaterYearBeginDay() const;
    void ShowWaterYear();
    void ChangeBatchWaterYear();
    KroAnalysisProblem NameProblem(const QString& name) const;
    KroAnalysisProblem ValuesProblem(const KroAnalysisSettings& settings, const KroAnalysisYears& years,
                                     const QString& preExcluded, const QString& postExcluded) const;
    QWidget* MakeTitlePage();
    QWidget* MakeYearsPage();
    // The pre- and post-impact range panels with their moves connected.
    void MakePeriodPanels(QWidget* parent);
    QWidget* MakeDaysPage();
    QWidget* MakeStatisticsPage();
    QWidget* MakeFlowComponentsPage();
    QWidget* MakeFlowDurationPage();
    QDoubleSpinBox* NumberEdit(const char* key, QWidget* parent);
    KroThresholdEdit* ThresholdEdit(const char* unitsKey, QWidget* parent);
    void Load();
    void ShowYears();
    void YearsMoved();
    void FillYearLists();
    void ShowAdvanced();
    void ShowTypeAndGroups();
    void MarkChanged();
    KroAnalysisSettings CollectSettings() const;
    KroAnalysisYears CollectYears() const;
    QString ExcludedYears(QListWidget* list) const;
    // The years of a flow-duration list with their ticks.
    static QList<KroFdcYear> YearsOf(const QListWidget* list);
    void ShowProblem(const KroAnalysisProblem& problem);

    TCustomEditAnalysis& buffer_;
    TEditAnalysis* analysis_ = nullptr; // the buffer of a project analysis
    TBatchEditAnalysis* batch_ = nullptr; // ... or of a batch template
    TKroProject* project_; // none in batch mode
    TKroWorkingDirectory* working_ = nullptr; // batch mode: where the templates are
    TKroWaterYear batchWaterYear_;
    KroPrompter& prompter_;
    Mode mode_;
    bool changed_ = false;
    bool loading_ = true;
    QTabWidget* pages_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* title_ = nullptr;
    QSpinBox* warningDays_ = nullptr;
    QRadioButton* single_ = nullptr;
    QRadioButton* two_ = nullptr;
    TKroDateRangePanel* singlePanel_ = nullptr;
    TKroImpactPanel* impactPanel_ = nullptr;
    TKroDateRangePanel* prePanel_ = nullptr;
    TKroDateRangePanel* postPanel_ = nullptr;
    KroPeriodBarHolder* preBarRow_ = nullptr;
    KroPeriodBarHolder* postBarRow_ = nullptr;
    QCheckBox* limit_ = nullptr;
    KroDayEdit* limitDays_[2] = {};
    QCheckBox* seasons_ = nullptr;
    KroDayEdit* seasonDays_[4] = {};
    QRadioButton* parametric_ = nullptr;
    QRadioButton* nonParametric_ = nullptr;
    QCheckBox* advanced_ = nullptr;
    QLabel* lowFlowNote_ = nullptr;
    QList<QWidget*> advancedOnly_;
    KroThresholdEdit* highFlow_ = nullptr;
    KroThresholdEdit* lowFlow_ = nullptr;
    QCheckBox* smallFlood_ = nullptr;
    KroThresholdEdit* smallFloodValue_ = nullptr;
    QCheckBox* largeFlood_ = nullptr;
    KroThresholdEdit* largeFloodValue_ = nullptr;
    QCheckBox* extremeLow_ = nullptr;
    KroThresholdEdit* extremeLowValue_ = nullptr;
    QListWidget* preYears_ = nullptr;
    QListWidget* postYears_ = nullptr;
    QLabel* preCount_ = nullptr;
    QLabel* postCount_ = nullptr;
    QLabel* preListCaption_ = nullptr;
    QWidget* postListBox_ = nullptr;
    QWidget* singleBox_ = nullptr;
    QWidget* twoBox_ = nullptr;
    QLabel* waterYearLabel_ = nullptr;
    QPushButton* waterYearButton_ = nullptr;
    QLabel* flowDurationNote_ = nullptr;
    // Number edits by setting key, with their fields.
    QHash<QString, QDoubleSpinBox*> numbers_;
    QList<KroThresholdEdit*> thresholds_;
    QHash<QString, QWidget*> controls_; // other controls by setting key
};
