// Walks the menu bar by captions.
#include "MenuActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
// Compares the full caption text, mnemonic ampersands included, and returns the first match.
QAction* Child(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* action : actions)
        if (action->text() == caption) return action;
    return nullptr;
}
} // namespace

QAction* MenuAction(const QMainWindow& window, const QStringList& path) {
    QList<QAction*> level = window.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = Child(level, caption);
        if (!found) return nullptr;
        // An item without a submenu leaves an empty level, so any further caption fails; an empty
        // path returns null.
        level = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

QMenu* OpenedMenu(const QMainWindow& window, const QString& caption) {
    QAction* top = MenuAction(window, {caption});
    if (!top || !top->menu()) return nullptr;
    // Emitting the signal runs the handlers that fill or update the items, without showing the
    // menu.
    emit top->menu()->aboutToShow();
    return top->menu();
}
