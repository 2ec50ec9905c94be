// The copy-analysis dialog; see TfrmCopyAnalysis.h.
#include "ui/projects/TfrmCopyAnalysis.h"

#include "core/KroPrompter.h"
#include "projects/TKroProject.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Fills the list from the project's analysis names and starts on the analysis named by current.
// The match uses Qt::MatchFixedString, so case is ignored. The name box gets the focus, so typing
// goes straight into the new name.
TfrmCopyAnalysis::TfrmCopyAnalysis(TKroProject* project, const QString& current, KroPrompter* prompter, QWidget* parent)
    : QDialog(parent),
      project_(project),
      prompter_(prompter),
      list_(new QListWidget(this)),
      name_(new QLineEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(QStringLiteral("Copy Existing Analysis Dialog"));
    auto* listLabel = new QLabel(QStringLiteral("Analysis to copy:"), this);
    listLabel->setBuddy(list_);
    list_->addItems(project_->AnalysisNames());
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    const QList<QListWidgetItem*> found = list_->findItems(current, Qt::MatchFixedString);
    // When current is not listed, for example an empty string, row 0 becomes current. When the
    // project has no analyses, nothing becomes current and SourceName() returns an empty string.
    list_->setCurrentRow(found.isEmpty() ? 0 : list_->row(found.first()));
    auto* nameLabel = new QLabel(QStringLiteral("What should the new Analysis be named?"), this);
    nameLabel->setBuddy(name_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(list_);
    layout->addWidget(nameLabel);
    layout->addWidget(name_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &TfrmCopyAnalysis::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    name_->setFocus();
    resize(360, 340);
}

QString TfrmCopyAnalysis::SourceName() const { return list_->currentItem() ? list_->currentItem()->text() : QString(); }

// Spaces around the typed name are dropped, so "  Low Flow " comes back as "Low Flow".
QString TfrmCopyAnalysis::NewName() const { return name_->text().trimmed(); }

// Overrides the OK path. The project's rule decides whether the typed name is allowed, and a
// refusal keeps the dialog open with the focus back in the name box.
void TfrmCopyAnalysis::accept() {
    const QString problem = project_->ValidateNewAnalysisName(name_->text());
    if (!problem.isEmpty()) {
        // With no prompter the refusal is silent, but the dialog still stays open.
        if (prompter_) prompter_->ShowKroMessage(problem, KroMessageKind::Error, KroOk);
        name_->setFocus();
        return;
    }
    QDialog::accept();
}
