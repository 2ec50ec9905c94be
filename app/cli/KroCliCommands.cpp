// Every command of kro, in the order the command list shows them.
#include "cli/KroCliCommand.h"

QList<KroCliCommand> KroAllCliCommands() {
    QList<KroCliCommand> all;
    all << KroAnalyseCliCommands() << KroImportCliCommands() << KroDataCliCommands() << KroProjectCliCommands()
        << KroAnalysisCliCommands() << KroRunCliCommands() << KroBatchCliCommands();
    return all;
}
