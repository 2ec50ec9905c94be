// The two versions the save-kill helper alternates between, shared with the
// test that checks what a kill left behind.
#pragma once

#include "hydrodata/KroFlowUnits.h"

#include <QDate>
#include <QString>

namespace saved_versions {

inline const QString DataFileName = QStringLiteral("Gauge.krb");
inline const QString ProjectName = QStringLiteral("Study");
inline const QString AnalysisName = QStringLiteral("Flows");
inline const QString WorkbookName = QStringLiteral("AnalysisResults.xlsx");
inline const QDate FirstDay(1949, 10, 1);

// Version 1 holds one more water year than version 0.
inline QDate LastDay(int version) { return QDate(version == 0 ? 2000 : 2001, 9, 30); }
inline TKroFlowUnits Units(int version) { return version == 0 ? TKroFlowUnits::Cfs : TKroFlowUnits::Cms; }
inline QString Title(int version) { return version == 0 ? QStringLiteral("Version A") : QStringLiteral("Version B"); }

} // namespace saved_versions
