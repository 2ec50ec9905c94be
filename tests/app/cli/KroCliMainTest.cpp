// The command line's frame: help, unknown commands and options, statuses.
#include "../support/KroProgram.h"

#include <gtest/gtest.h>

// Runs the real kro program four ways: --help exits 0 with usage on standard output, while no
// arguments, an unknown command and an unknown global option exit 1, the first two with usage or
// the command's name on standard error.
TEST(KroCliMain, HelpListsCommandsAndUsageErrorsEndWithStatusOne) {
    const KroProgramResult help = RunKro({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Usage: kro")));

    const KroProgramResult none = RunKro({});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("Usage: kro")));

    const KroProgramResult unknown = RunKro({QStringLiteral("frobnicate")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("unknown command \"frobnicate\""))) << unknown.err.toStdString();

    const KroProgramResult badGlobal = RunKro({QStringLiteral("--frob")});
    EXPECT_EQ(badGlobal.status, 1);
}
