#include "core/KroPrompter.h"
