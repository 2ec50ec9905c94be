// Recent projects stored as folders, shown by name for the current working directory.
#include "ui/main/KroRecentProjects.h"

#include "core/TKroIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The section shared with the main window's geometry and other program settings; every
// recent-project key lives here.
const QString Section = QStringLiteral("KroApp");

// Keys are numbered from one: index 0 gives "RecentProject1", index 7 gives "RecentProject8".
QString KeyOf(int index) { return QStringLiteral("RecentProject%1").arg(index + 1); }

// Separators are made forward and the path is cleaned, so "C:\Proj\A\" and "C:/Proj/A" compare
// equal.
QString Canonical(const QString& folder) { return QDir::cleanPath(QDir::fromNativeSeparators(folder)); }
} // namespace

QStringList KroRecentProjectFolders(const QString& settingsFile) {
    const TKroIniFile ini(settingsFile);
    QStringList folders;
    // Missing or empty keys are skipped, so a gap in the stored numbering closes up in the
    // returned list.
    for (int i = 0; i < KroRecentProjectCount; ++i) {
        const QString folder = ini.ReadString(Section, KeyOf(i), QString());
        if (!folder.isEmpty()) folders.append(folder);
    }
    return folders;
}

void KroNoteRecentProject(const QString& settingsFile, const QString& projectFolder) {
    QStringList folders = KroRecentProjectFolders(settingsFile);
    const QString added = Canonical(projectFolder);
    // Any earlier entry for the same folder is dropped, ignoring case, so the folder appears only
    // once after the prepend.
    folders.removeIf([&](const QString& folder) { return Canonical(folder).compare(added, Qt::CaseInsensitive) == 0; });
    folders.prepend(QDir::toNativeSeparators(added));
    TKroIniFile ini(settingsFile);
    KroIniUpdate update(ini);
    // After the prepend the list can hold nine folders; only the first eight are written and every
    // slot beyond the list is deleted.
    for (int i = 0; i < KroRecentProjectCount; ++i) {
        if (i < folders.size())
            ini.WriteString(Section, KeyOf(i), folders[i]);
        else
            ini.DeleteKey(Section, KeyOf(i));
    }
}

QStringList KroRecentProjectNames(const QStringList& folders, const QString& projectsFolder) {
    QStringList names;
    const QString projects = Canonical(projectsFolder);
    for (const QString& folder : folders) {
        const QFileInfo project(Canonical(folder));
        // Only entries whose parent folder is the projects folder and that still exist as folders
        // are named, by their last path component.
        if (Canonical(project.absolutePath()).compare(projects, Qt::CaseInsensitive) == 0 && project.isDir())
            names.append(project.fileName());
    }
    return names;
}
