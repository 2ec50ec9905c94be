// The administrator's view of the model: the application's object tree, one
// node per object with its kind, path or name and number of children.
#pragma once

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;
class TKroObject;

// "KroApp: " + path + ":" + child count, and likewise "KroWD: ", "KroPD: ",
// "KroHD: ", "KroHDDF: ", "KroProj: ", "KroAnal: " for the other kinds.
QString KroDiagnosticNodeText(const TKroObject& object);

class KroDiagnosticWindow : public QDialog {
    Q_OBJECT
public:
    explicit KroDiagnosticWindow(const TKroObject& root, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree_; }

private:
    void AddNode(const TKroObject& object, QTreeWidgetItem* parent);

    QTreeWidget* tree_;
};
