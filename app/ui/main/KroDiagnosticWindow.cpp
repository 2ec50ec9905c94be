// The object tree as a tree view, root expanded.
#include "ui/main/KroDiagnosticWindow.h"

#include "core/TKroApplication.h"
#include "hydrodata/TKroHydroDataFile.h"
#include "projects/TKroAnalysis.h"
#include "projects/TKroProject.h"

#include <QDialogButtonBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The first matching cast wins. An object of none of these kinds gets no prefix.
QString PrefixOf(const TKroObject& object) {
    if (dynamic_cast<const TKroApplication*>(&object)) return QStringLiteral("KroApp: ");
    if (dynamic_cast<const TKroWorkingDirectory*>(&object)) return QStringLiteral("KroWD: ");
    if (dynamic_cast<const TKroProjectDirectory*>(&object)) return QStringLiteral("KroPD: ");
    if (dynamic_cast<const TKroHydroDataDirectory*>(&object)) return QStringLiteral("KroHD: ");
    if (dynamic_cast<const TKroHydroDataFile*>(&object)) return QStringLiteral("KroHDDF: ");
    if (dynamic_cast<const TKroProject*>(&object)) return QStringLiteral("KroProj: ");
    if (dynamic_cast<const TKroAnalysis*>(&object)) return QStringLiteral("KroAnal: ");
    return QString();
}

// A data file is checked before directories and gives its file name. Any directory gives its path,
// and other objects give nothing.
QString PathOrName(const TKroObject& object) {
    if (const auto* file = dynamic_cast<const TKroHydroDataFile*>(&object)) return file->FileName();
    if (const auto* folder = dynamic_cast<const TKroDirectory*>(&object)) return folder->Path();
    return QString();
}
} // namespace

// Example: a data file "rain.dat" with no children gives "KroHDDF: rain.dat:0".
QString KroDiagnosticNodeText(const TKroObject& object) {
    return PrefixOf(object) + PathOrName(object) + QLatin1Char(':') + QString::number(object.Children().Count());
}

KroDiagnosticWindow::KroDiagnosticWindow(const TKroObject& root, QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("MDI Window List"));
    tree_->setHeaderHidden(true);
    // The whole tree is built at once, so the root is top-level item 0 by the time it is expanded.
    AddNode(root, nullptr);
    tree_->topLevelItem(0)->setExpanded(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addWidget(buttons);
    resize(520, 400);
}

// Recurses once per object, so the depth follows the object tree. Children appear in Children()
// order, and a null parent makes a top-level item.
void KroDiagnosticWindow::AddNode(const TKroObject& object, QTreeWidgetItem* parent) {
    const QStringList text{KroDiagnosticNodeText(object)};
    auto* item = parent ? new QTreeWidgetItem(parent, text) : new QTreeWidgetItem(tree_, text);
    for (const TKroObject* child : object.Children()) AddNode(*child, item);
}
