/*
 * Checks that an import error keeps its lines and joins them with newlines.
 */
#include <gtest/gtest.h>

#include "core/KroErrors.h"

TEST(KroErrors, ImportExceptionKeepsItsLines) {
    EImportException error({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(error.Lines().size(), 2);
    EXPECT_EQ(error.Text(), QStringLiteral("a\nb"));
}
