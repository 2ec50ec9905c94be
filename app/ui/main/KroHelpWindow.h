// The help window: our own help pages in a browser with back and forward, a
// contents button and a search over the pages' text.
#pragma once

#include "ui/main/help/KroHelpPages.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

class KroHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit KroHelpWindow(QWidget* parent = nullptr);

    // Shows the page of a help context (the contents for 0) in a language.
    void ShowContext(int helpContext, KroHelpLanguage language);
    void ShowContents();
    // Lists the pages that hold every one of the words.
    void Search(const QString& words);

    QUrl CurrentPage() const;
    QStringList SearchResultTitles() const;
    QTextBrowser* Browser() const { return browser_; }

private:
    void OpenResult(int row);

    KroHelpLanguage language_ = KroHelpLanguage::English;
    QTextBrowser* browser_;
    QLineEdit* searchField_;
    QListWidget* results_;
    QList<KroHelpHit> hits_;
};
