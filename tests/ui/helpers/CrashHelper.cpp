// Installs the crash report writing to argv[1], then fails as argv[2] says:
// "segv" writes to an address no program owns, "throw" lets an exception escape.
#include "ui/main/KroCrashReport.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {
[[noreturn]] void ThrowAway() { throw std::runtime_error("forced failure"); }
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) return 2;
    KroInstallCrashReporter(QString::fromLocal8Bit(argv[1]), QString());
    if (std::strcmp(argv[2], "segv") == 0) {
        // A low page that is never mapped; not null, so that the sanitizer
        // build faults too instead of reporting a null pointer.
        volatile std::uintptr_t address = 16;
        *reinterpret_cast<volatile int*>(address) = 1;
    }
    if (std::strcmp(argv[2], "throw") == 0) ThrowAway();
    return 0;
}
