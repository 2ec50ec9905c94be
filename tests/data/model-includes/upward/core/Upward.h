// A core header that reaches up to the projects layer: the layer check must refuse it.
#pragma once

#include "projects/TKroProject.h"
