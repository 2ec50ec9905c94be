// The main window's status bar: panel 0 shows the text of a long operation
// while it runs and otherwise the idle context text; panel 1 the cursor position.
#pragma once

#include <QStatusBar>

class QLabel;

class KroStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit KroStatusBar(QWidget* parent = nullptr);

    // A long operation's text, shown and painted at once; empty clears it.
    void SetStatusText(const QString& text);
    void ClearStatusText() { SetStatusText(QString()); }
    QString StatusText() const { return statusText_; }

    void SetContextText(const QString& text);
    // "x:" + x + ", y:" + y followed by seven blanks.
    void SetCursorPosition(int x, int y);

    QString Panel0Text() const;
    QString Panel1Text() const;

private:
    void ShowPanel0();

    QLabel* panel0_;
    QLabel* panel1_;
    QString statusText_;
    QString contextText_;
};
