// Screenshots of the project windows; see KroProjectScreenshots.cpp.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <functional>

class QWidget;

using KroScreenshotSaver = std::function<bool(QWidget&, const QDir&, const QString&)>;

// record: the daily flow file the project is made of.
bool KroSaveProjectScreenshots(const QDir& folder, const QTemporaryDir& scratch, const QString& record,
                               const KroScreenshotSaver& save);
