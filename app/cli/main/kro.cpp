// kro: the command-line front end over the application model.
#include "cli/KroCliMain.h"

#include <malloc.h>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    // Memory freed after one analysis serves the next: large buffers come
    // from the heap and the heap is not given back between analyses, since
    // every page the system hands out afresh costs a fault (the bulk of a
    // batch worker's time otherwise).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = KroCliMain(QCoreApplication::applicationFilePath(), application.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
