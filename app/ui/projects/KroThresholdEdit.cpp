// Threshold edits of the analysis form; see KroThresholdEdit.h.
#include "ui/projects/KroThresholdEdit.h"

#include "projects/KroAnalysisSettingsTable.h"

#include <QComboBox>
#include <QDoubleSpinBox>

// unitsSetting_ refers to the table row named by unitsKey; the spin box and combo belong to the
// given parent widget, not to this object.
KroThresholdEdit::KroThresholdEdit(const char* unitsKey, TKroFlowUnits flowRateUnits, double lowestFlowRate,
                                   double highestFlowRate, QWidget* parent)
    : QObject(parent),
      unitsSetting_(KroAnalysisSettingNamed(QLatin1String(unitsKey))),
      lowestFlowRate_(lowestFlowRate),
      highestFlowRate_(highestFlowRate),
      value_(new QDoubleSpinBox(parent)),
      units_(new QComboBox(parent)) {
    value_->setDecimals(2);
    // Combo positions follow the order of unitsSetting_.choices, so position i stands for
    // choices[i].value.
    for (const KroSettingChoice& choice : unitsSetting_.choices)
        units_->addItem(KroChoiceCaption(choice, flowRateUnits));
    // UnitChosen runs before Changed, so listeners already see the new unit's value and range.
    connect(units_, &QComboBox::currentIndexChanged, this, [this] {
        UnitChosen();
        emit Changed();
    });
    connect(value_, &QDoubleSpinBox::valueChanged, this, &KroThresholdEdit::Changed);
}

bool KroThresholdEdit::Shows(const QString& key) const {
    if (key == QLatin1String(unitsSetting_.key)) return true;
    // Besides the unit key itself, every table row tied to this edit's unit field is one of its
    // values; rows with no unit field are skipped.
    for (const KroAnalysisSetting& row : KroAnalysisSettingsTable())
        if (row.unitField && row.unitField == std::get<int KroAnalysisSettings::*>(unitsSetting_.field) &&
            key == QLatin1String(row.key))
            return true;
    return false;
}

// Finds the value field of the table row for this unit setting and the given unit; nullptr when no
// row matches, and callers then leave the value alone.
double KroAnalysisSettings::*KroThresholdEdit::ValueField(int unit) const {
    const auto unitField = std::get<int KroAnalysisSettings::*>(unitsSetting_.field);
    for (const KroAnalysisSetting& row : KroAnalysisSettingsTable())
        if (row.unitField == unitField && row.unit == unit) return std::get<double KroAnalysisSettings::*>(row.field);
    return nullptr;
}

int KroThresholdEdit::SelectedUnit() const {
    const int position = units_->currentIndex();
    // An empty combo has position -1, and unit 0 is given then.
    return position < 0 ? 0 : unitsSetting_.choices[static_cast<size_t>(position)].value;
}

void KroThresholdEdit::Load(const KroAnalysisSettings& settings) {
    values_ = settings;
    // -1 tells UnitChosen there is no earlier unit to save, so the freshly loaded values are not
    // overwritten by the spin box's old number.
    shownUnit_ = -1;
    const int unit = settings.*std::get<int KroAnalysisSettings::*>(unitsSetting_.field);
    int position = 0;
    // If the stored unit matches no choice, position 0 is shown; with duplicate values, the last
    // match wins.
    for (size_t i = 0; i < unitsSetting_.choices.size(); ++i)
        if (unitsSetting_.choices[i].value == unit) position = static_cast<int>(i);
    // Signals are blocked so loading never sends Changed; UnitChosen is called directly instead.
    const QSignalBlocker block(units_);
    units_->setCurrentIndex(position);
    UnitChosen();
}

void KroThresholdEdit::UnitChosen() {
    if (shownUnit_ >= 0)
        if (double KroAnalysisSettings::*field = ValueField(shownUnit_)) values_.*field = value_->value();
    shownUnit_ = SelectedUnit();
    const KroValueRange range = KroThresholdRange(shownUnit_, lowestFlowRate_, highestFlowRate_);
    // Blocked so the clamping of setRange and the new value send no Changed.
    const QSignalBlocker block(value_);
    value_->setRange(range.Minimum, range.Maximum);
    if (double KroAnalysisSettings::*field = ValueField(shownUnit_)) value_->setValue(values_.*field);
}

void KroThresholdEdit::Store(KroAnalysisSettings& settings) const {
    const auto unitField = std::get<int KroAnalysisSettings::*>(unitsSetting_.field);
    settings.*unitField = SelectedUnit();
    for (const KroAnalysisSetting& row : KroAnalysisSettingsTable())
        if (row.unitField == unitField) {
            const auto field = std::get<double KroAnalysisSettings::*>(row.field);
            // Only the selected unit's value comes from the spin box; each other unit keeps the
            // value held in values_ from Load or an earlier unit change.
            settings.*field = row.unit == SelectedUnit() ? value_->value() : values_.*field;
        }
}

void KroThresholdEdit::SetEnabled(bool enabled) {
    value_->setEnabled(enabled);
    units_->setEnabled(enabled);
}

void KroThresholdEdit::SetVisible(bool visible) {
    value_->setVisible(visible);
    units_->setVisible(visible);
}
