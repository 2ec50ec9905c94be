// Registers the pictures of resources/KroMain.qrc.
#include "ui/main/KroMainResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterMainResources() { Q_INIT_RESOURCE(KroMain); }

void KroLoadMainResources() {
    static const bool registered = (RegisterMainResources(), true);
    (void)registered;
}
