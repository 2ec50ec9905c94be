// The change notices of the model objects (the signal is made by moc).
#include "core/KroChangeNotifier.h"
