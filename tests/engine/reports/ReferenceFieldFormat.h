// The earlier field formatter, the reference for the report field writer.
#pragma once

#include <string>

namespace kro::reference {

std::string FormatI(long long value, int width);
std::string FormatF(double value, int width, int decimals);
std::string FormatE(double value, int width, int decimals);

} // namespace kro::reference
