// The open-project dialog; see TfrmOpenProject.h.
#include "ui/projects/TfrmOpenProject.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The prompt label gets its parent only when the layout adds it.
TfrmOpenProject::TfrmOpenProject(const QStringList& projectNames, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)), buttons_(new QDialogButtonBox(this)) {
    setWindowTitle(QStringLiteral("Open Kro Project Dialog"));
    auto* prompt =
        new QLabel(QStringLiteral("Please choose from the following list of Kro Projects in your Working Directory:"));
    prompt->setWordWrap(true);
    prompt->setBuddy(list_);
    list_->addItems(projectNames);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    buttons_->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(list_);
    layout->addWidget(buttons_);

    connect(list_, &QListWidget::itemSelectionChanged, this, &TfrmOpenProject::UpdateOk);
    // A double click accepts straight away, without a separate press of OK.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing is selected after addItems, so this first call starts the dialog with OK disabled.
    UpdateOk();
    resize(360, 320);
}

QString TfrmOpenProject::ChosenProject() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // Single selection means at most one item is selected, so the first is the only one.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TfrmOpenProject::UpdateOk() { buttons_->button(QDialogButtonBox::Ok)->setEnabled(!ChosenProject().isEmpty()); }
