// Two panels; panel 0 takes the width panel 1 leaves.
#include "ui/main/KroStatusBar.h"

#include <QLabel>

KroStatusBar::KroStatusBar(QWidget* parent) : QStatusBar(parent), panel0_(new QLabel(this)), panel1_(new QLabel(this)) {
    panel0_->setObjectName(QStringLiteral("statusPanel0"));
    panel1_->setObjectName(QStringLiteral("statusPanel1"));
    panel0_->setMinimumWidth(0);
    // The minimum width fits five-digit coordinates plus the trailing blanks, so panel 1 does not
    // change width as the cursor moves.
    panel1_->setMinimumWidth(panel1_->fontMetrics().horizontalAdvance(QStringLiteral("x:00000, y:00000       ")));
    addWidget(panel0_, 1);
    addPermanentWidget(panel1_);
    // Starts panel 1 at "x:0, y:0" followed by the blanks.
    SetCursorPosition(0, 0);
}

void KroStatusBar::SetStatusText(const QString& text) {
    statusText_ = text;
    ShowPanel0();
    // A long operation may hold the event loop: paint now.
    panel0_->repaint();
}

void KroStatusBar::SetContextText(const QString& text) {
    contextText_ = text;
    ShowPanel0();
}

void KroStatusBar::SetCursorPosition(int x, int y) {
    panel1_->setText(QStringLiteral("x:%1, y:%2       ").arg(x).arg(y));
}

QString KroStatusBar::Panel0Text() const { return panel0_->text(); }

QString KroStatusBar::Panel1Text() const { return panel1_->text(); }

// A non-empty status text hides the context text; clearing it brings back the latest context text.
void KroStatusBar::ShowPanel0() { panel0_->setText(statusText_.isEmpty() ? contextText_ : statusText_); }
