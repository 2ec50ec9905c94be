// The new-project dialog; see TfrmNewProject.h. The status rules are the model's.
#include "ui/projects/TfrmNewProject.h"

#include "core/KroDirectories.h"
#include "core/KroErrors.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroProject.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lists the data files of the working directory's hydro data directory. Extended selection lets a
// second file be added to the first.
TfrmNewProject::TfrmNewProject(TKroWorkingDirectory* workingDirectory, QWidget* parent)
    : QDialog(parent),
      workingDirectory_(workingDirectory),
      list_(new QListWidget(this)),
      status_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(QStringLiteral("New Project Dialog"));
    auto* prompt = new QLabel(QStringLiteral("Hydro Data files:"), this);
    prompt->setBuddy(list_);
    list_->addItems(workingDirectory_->HydroDataDirectory()->DataFileNames());
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    status_->setWordWrap(true);
    // Leaves room for two wrapped lines of status, so the dialog does not grow when a message
    // appears.
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(list_);
    layout->addWidget(status_);
    layout->addWidget(buttons_);

    connect(list_, &QListWidget::itemSelectionChanged, this, &TfrmNewProject::UpdateStatus);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs once before the dialog is shown, so the status text and the OK button already match the
    // empty selection.
    UpdateStatus();
    resize(380, 340);
}

// Walks the rows in list order instead of taking selectedItems(), so the upper file comes first
// whatever order the clicks came in.
QStringList TfrmNewProject::ChosenFiles() const {
    QStringList names;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected()) names << list_->item(row)->text();
    return names;
}

QString TfrmNewProject::StatusText() const { return status_->text(); }

// Loads each chosen file (base name plus ".krb") to read its flow units. The list's size and those
// units then go to the model's status rule. An empty status means the choice is acceptable.
void TfrmNewProject::UpdateStatus() {
    QList<TKroFlowUnits> units;
    QString status;
    try {
        for (const QString& name : ChosenFiles())
            units << TKroHydroDataFile::FindOrLoad(name + QStringLiteral(".krb"), workingDirectory_)->FlowRateUnits();
        status = KroNewProjectStatus(list_->count(), units);
    } catch (const EKroBusinessRuleMessage& error) {
        // A business-rule error while loading replaces the status. That leaves OK disabled until
        // the selection changes.
        status = error.Text(); // a file that cannot be read cannot be chosen
    }
    status_->setText(status);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(status.isEmpty());
}
