// The recent-projects list of the "&Kro" menu, kept in the program's settings
// file (section "KroApp", keys "RecentProject1" and on) as project folders.
#pragma once

#include <QString>
#include <QStringList>

inline constexpr int KroRecentProjectCount = 8;

// The stored project folders, most recent first.
QStringList KroRecentProjectFolders(const QString& settingsFile);
// Puts the folder first (once), keeping at most KroRecentProjectCount.
void KroNoteRecentProject(const QString& settingsFile, const QString& projectFolder);
// Names of the listed projects that exist in this projects folder, in list order.
QStringList KroRecentProjectNames(const QStringList& folders, const QString& projectsFolder);
