// The hourglass cursor and a status text of the main window for the length of
// a scope, both reset on every path out of it (also when an error leaves it).
#pragma once

#include <QString>

class TfrmMain;

class KroBusyScope {
public:
    KroBusyScope(TfrmMain& main, const QString& statusText = QString());
    ~KroBusyScope();
    KroBusyScope(const KroBusyScope&) = delete;
    KroBusyScope& operator=(const KroBusyScope&) = delete;

    // Shows another status text (a later step of the same work).
    void SetText(const QString& statusText);

private:
    TfrmMain& main_;
};
