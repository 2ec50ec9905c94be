// Qt's model tester on a table model for the length of a test: every change
// the model signals is checked for consistency, and what the tester finds
// wrong is collected instead of ending the program.
#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>
#include <memory>

class CheckedModel {
public:
    explicit CheckedModel(QAbstractItemModel* model);
    ~CheckedModel();
    CheckedModel(const CheckedModel&) = delete;
    CheckedModel& operator=(const CheckedModel&) = delete;

    // The tester's complaints so far.
    QStringList Failures() const;

private:
    std::unique_ptr<QAbstractItemModelTester> tester_;
};
