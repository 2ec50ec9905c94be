// The help window over the bundled help pages.
#include "ui/main/KroHelpWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

KroHelpWindow::KroHelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      browser_(new QTextBrowser(this)),
      searchField_(new QLineEdit(this)),
      results_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Kro Help"));
    // Closing only hides the window, so it keeps its pages and history for the next ShowContext.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* tools = new QToolBar(this);
    QAction* back = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
    QAction* forward = tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"));
    QAction* contents = tools->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Contents"));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Both stay disabled until the browser reports history through backwardAvailable and
    // forwardAvailable.
    back->setEnabled(false);
    forward->setEnabled(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(contents, &QAction::triggered, this, &KroHelpWindow::ShowContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    searchField_->setPlaceholderText(QStringLiteral("Search the help"));
    searchField_->setClearButtonEnabled(true);
    connect(searchField_, &QLineEdit::returnPressed, this, [this] { Search(searchField_->text()); });
    // Keyboard activation and a single click both open a hit. The item row indexes hits_ because
    // items are added in hit order.
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenResult(results_->row(item)); });
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OpenResult(results_->row(item)); });

    auto* searchPane = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchPane);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), searchPane);
    searchLabel->setBuddy(searchField_);
    searchLayout->addWidget(searchLabel);
    searchLayout->addWidget(searchField_);
    searchLayout->addWidget(results_);

    // Links to outside pages open in the system's browser instead of this one.
    browser_->setOpenExternalLinks(true);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(searchPane);
    splitter->addWidget(browser_);
    // Extra width goes to the browser; the search pane starts at 220 pixels.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 620});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(splitter);
    setTabOrder(searchField_, results_);
    setTabOrder(results_, browser_);
    resize(860, 620);
}

// The language is kept so that a later Contents or Search uses the same one.
void KroHelpWindow::ShowContext(int helpContext, KroHelpLanguage language) {
    language_ = language;
    browser_->setSource(QUrl(KroHelpPageForContext(helpContext, language)));
}

void KroHelpWindow::ShowContents() { browser_->setSource(QUrl(KroHelpContentsPage(language_))); }

// Sets the field so that a search started in code shows its words. Blank or whitespace-only words
// clear the list without searching.
void KroHelpWindow::Search(const QString& words) {
    searchField_->setText(words);
    results_->clear();
    hits_ = words.trimmed().isEmpty() ? QList<KroHelpHit>() : KroSearchHelp(words, language_);
    for (const KroHelpHit& hit : hits_) {
        auto* item = new QListWidgetItem(hit.title, results_);
        item->setToolTip(hit.snippet);
    }
    // The notice has no item flags, so it cannot be clicked. hits_ is empty then, so it opens
    // nothing either way.
    if (hits_.isEmpty() && !words.trimmed().isEmpty()) {
        auto* none = new QListWidgetItem(QStringLiteral("No page holds these words."), results_);
        none->setFlags(Qt::NoItemFlags);
    }
}

QUrl KroHelpWindow::CurrentPage() const { return browser_->source(); }

// Read from hits_, not the list, so the "No page" notice is never a title.
QStringList KroHelpWindow::SearchResultTitles() const {
    QStringList titles;
    for (const KroHelpHit& hit : hits_) titles << hit.title;
    return titles;
}

void KroHelpWindow::OpenResult(int row) {
    // A row outside hits_ is ignored.
    if (row >= 0 && row < hits_.size()) browser_->setSource(QUrl(hits_[row].url));
}
