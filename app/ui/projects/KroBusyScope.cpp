// Hourglass cursor and status text for a scope; see KroBusyScope.h.
#include "ui/projects/KroBusyScope.h"

#include "ui/main/TfrmMain.h"

#include <QApplication>

KroBusyScope::KroBusyScope(TfrmMain& main, const QString& statusText) : main_(main) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!statusText.isEmpty()) main_.SetStatusText(statusText);
}

KroBusyScope::~KroBusyScope() {
    main_.ClearStatusText();
    QApplication::restoreOverrideCursor();
}

void KroBusyScope::SetText(const QString& statusText) { main_.SetStatusText(statusText); }
