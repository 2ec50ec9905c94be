// kro: the command-line front end over the application model.
#include "cli/KroCliMain.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = KroCliMain(QCoreApplication::applicationFilePath(), application.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
