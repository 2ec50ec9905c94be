#include "stats/BitWords.h"

#if defined(__x86_64__)
#include <cpuid.h>

#include <cstring>
#include <string_view>
#endif

namespace kro {
namespace {

struct BitDepositSupport {
    bool present = false;
    bool fast = false;
};

BitDepositSupport AskProcessor() {
    BitDepositSupport support;
#if defined(__x86_64__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d) == 0 || a < 7) return support;
    char vendor[12];
    std::memcpy(vendor, &b, 4);
    std::memcpy(vendor + 4, &d, 4);
    std::memcpy(vendor + 8, &c, 4);
    const std::string_view maker(vendor, sizeof vendor);
    __get_cpuid(1, &a, &b, &c, &d);
    const unsigned baseFamily = (a >> 8) & 0xF;
    const unsigned family = baseFamily == 0xF ? baseFamily + ((a >> 20) & 0xFF) : baseFamily;
    const bool bitCount = ((c >> 23) & 1) != 0; // POPCNT
    __cpuid_count(7, 0, a, b, c, d);
    support.present = bitCount && ((b >> 8) & 1) != 0; // BMI2
    // AMD's processors before family 19h (Zen 3) run the instruction as a slow
    // microcode loop; other makers' are left to the byte counts too.
    support.fast = support.present && (maker == "GenuineIntel" || (maker == "AuthenticAMD" && family >= 0x19));
#endif
    return support;
}

const BitDepositSupport& Support() {
    static const BitDepositSupport support = AskProcessor();
    return support;
}

} // namespace

bool HasBitDeposit() { return Support().present; }

bool HasFastBitDeposit() { return Support().fast; }

} // namespace kro
