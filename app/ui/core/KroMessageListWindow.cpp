// A list of report lines; thousands of lines stay cheap through a list model.
#include "ui/core/KroMessageListWindow.h"

#include "ui/core/KroWindowPlacement.h"

#include <QDialogButtonBox>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

// The title becomes the accessible description, while the caption is always "Kro Message". The
// model is parented to the dialog and is deleted with it.
KroMessageListWindow::KroMessageListWindow(const QString& title, const QStringList& lines, QWidget* anchor)
    : QDialog(anchor), list_(new QListView(this)), anchor_(anchor) {
    setWindowTitle(QStringLiteral("Kro Message"));
    setAccessibleDescription(title);
    auto* model = new QStringListModel(lines, this);
    list_->setModel(model);
    // Uniform item sizes let the view measure one row instead of every row, which keeps long lists
    // fast.
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Extended selection lets the user select ranges of lines with Shift and Ctrl.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(560, 360);
}

QStringList KroMessageListWindow::Lines() const {
    // The cast relies on the model set in the constructor being a QStringListModel.
    return static_cast<const QStringListModel*>(list_->model())->stringList();
}

void KroMessageListWindow::ShowModal() {
    // Placed a third of the way down the anchor's screen before blocking in exec.
    KroPlaceThirdDown(this, anchor_);
    exec();
}
