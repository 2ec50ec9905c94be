// The engine's version, printed nowhere in the reports but available to callers.
#pragma once

namespace kro {
inline constexpr const char* EngineVersion = "7.0.0";
}
