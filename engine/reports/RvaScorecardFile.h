// The RVA scorecard file of a two-period run: per parameter the central
// value, spread and range of both periods with the category boundaries, then
// the expected and observed counts per category and their alteration.
#pragma once

#include "run/RunContext.h"

namespace kro {

void WriteNonParametricRvaFile(RunContext& context);
void WriteParametricRvaFile(RunContext& context);

} // namespace kro
