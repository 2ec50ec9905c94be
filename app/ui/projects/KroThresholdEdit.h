// A threshold of the analysis form: a value and the list of units it may be
// given in. The value shown is the setting of the selected unit; changing the
// unit keeps the value typed for the old one and sets the new one's range.
// Units, captions and ranges come from the analysis settings table.
#pragma once

#include "hydrodata/KroFlowUnits.h"
#include "projects/KroAnalysisSettings.h"

#include <QObject>
#include <QString>

struct KroAnalysisSetting;
class QComboBox;
class QDoubleSpinBox;
class QWidget;

class KroThresholdEdit : public QObject {
    Q_OBJECT
public:
    // unitsKey: the table's key of the unit setting ("small-flood-units").
    KroThresholdEdit(const char* unitsKey, TKroFlowUnits flowRateUnits, double lowestFlowRate, double highestFlowRate,
                     QWidget* parent);

    QDoubleSpinBox* Value() const { return value_; }
    QComboBox* Units() const { return units_; }
    const KroAnalysisSetting& UnitsSetting() const { return unitsSetting_; }
    // The table keys of the settings this edit shows (the unit and its values).
    bool Shows(const QString& key) const;

    void Load(const KroAnalysisSettings& settings);
    // Writes the unit and the value of every unit into the settings.
    void Store(KroAnalysisSettings& settings) const;
    int SelectedUnit() const;
    void SetEnabled(bool enabled);
    void SetVisible(bool visible);

signals:
    void Changed();

private:
    double KroAnalysisSettings::*ValueField(int unit) const;
    void UnitChosen();

    const KroAnalysisSetting& unitsSetting_;
    double lowestFlowRate_;
    double highestFlowRate_;
    QDoubleSpinBox* value_;
    QComboBox* units_;
    KroAnalysisSettings values_; // the value of each unit while the form is open
    int shownUnit_ = -1;
};
