// kro: the command-line front end over the application model.
#include "cli/KroCliMain.h"
#include "core/KroLargeAllocator.h"
#include "results/KroReportReading.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    // Memory freed after one analysis serves the next, and the heap sits on
    // huge pages where the system offers them: every page the system hands
    // out afresh costs a fault, a sixth of a single run's time otherwise.
    KroKeepHeapOnHugePages(std::size_t{128} << 20);
    QCoreApplication application(argc, argv);
    // On that heap a report read into memory costs less than mapping it,
    // whose pages fault one by one.
    const KroKeptReportBufferScope keptReportBuffer;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = KroCliMain(QCoreApplication::applicationFilePath(), application.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
