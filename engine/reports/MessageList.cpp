#include "reports/MessageList.h"
