// Finds a menu item as a user would: by the captions along its menu path.
#pragma once

#include <QStringList>

class QAction;
class QMainWindow;
class QMenu;

// The item at the end of the path ({"&Kro", "Project", "Start &New Project"}), or none.
QAction* MenuAction(const QMainWindow& window, const QStringList& path);
// The menu of a top-level caption, with its aboutToShow handlers run.
QMenu* OpenedMenu(const QMainWindow& window, const QString& caption);
