// A message handler that keeps the model tester's warnings.
#include "CheckedModel.h"

#include <QMutex>

namespace {
// Shared by the handler and every CheckedModel, and guarded by failuresLock because messages may
// come from any thread.
QMutex failuresLock;
QStringList failures;
QtMessageHandler previousHandler = nullptr;

// Warnings and criticals are kept and not forwarded. All other messages go to the handler that was
// installed before.
void KeepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const QMutexLocker lock(&failuresLock);
        failures.append(message);
        return;
    }
    if (previousHandler) previousHandler(type, context, message);
}
} // namespace

// Clears earlier failures and installs the handler before creating the tester, so complaints from
// its first checks are kept.
CheckedModel::CheckedModel(QAbstractItemModel* model) {
    {
        const QMutexLocker lock(&failuresLock);
        failures.clear();
    }
    previousHandler = qInstallMessageHandler(KeepWarnings);
    tester_ =
        std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

// The tester is destroyed before the previous handler returns, so anything it reports on teardown
// is still collected.
CheckedModel::~CheckedModel() {
    tester_.reset();
    qInstallMessageHandler(previousHandler);
}

QStringList CheckedModel::Failures() const {
    const QMutexLocker lock(&failuresLock);
    return failures;
}
