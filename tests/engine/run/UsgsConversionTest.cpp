// scripts/usgs-to-dat must write the daily flow file in the layout of the
// application's water-year table.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/DailyFlowFile.h"
#include "support/TempFolder.h"

namespace {

TEST(UsgsConversion, RecordBecomesTheApplicationsWaterYearTable) {
    kro::test::TempFolder folder;
    const std::string script = std::string(KRO_EXAMPLES_DIR) + "/../scripts/usgs-to-dat";
    const std::string source = std::string(KRO_TEST_DATA_DIR) + "/engine/usgs-rdb-02177000-chattooga-example.txt";
    const std::string command = "'" + script + "' '" + source + "' > '" + folder.File("input.dat") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // 1 Sep 2012 .. 1 Oct 2012: the end of water year 2012 and the first day of 2013.
    const std::string converted = kro::test::ReadWholeFile(folder.File("input.dat"));
    const std::size_t lineLength = 2 * 18 + 2;
    ASSERT_EQ(converted.size(), 367 * lineLength);
    const auto cell = [&](int waterDay, int column) {
        return converted.substr(static_cast<std::size_t>(waterDay) * lineLength + static_cast<std::size_t>(column) * 18,
                                18);
    };
    EXPECT_EQ(converted.substr(0, lineLength), "              2012              2013\r\n");
    EXPECT_EQ(cell(337, 0), kro::test::FlowCell(191.0f)); // 1 Sep 2012
    EXPECT_EQ(cell(338, 0), kro::test::FlowCell(213.0f));
    EXPECT_EQ(cell(366, 0), kro::test::FlowCell(243.0f)); // 30 Sep 2012
    EXPECT_EQ(cell(1, 1), kro::test::FlowCell(365.0f)); // 1 Oct 2012
    EXPECT_EQ(cell(2, 1), kro::test::FlowCell(kro::test::Missing));
    EXPECT_EQ(cell(152, 0), kro::test::FlowCell(kro::test::Missing)); // 29 Feb 2012 exists
    EXPECT_EQ(cell(152, 1), kro::test::FlowCell(kro::test::NoDay)); // 2013 has none
}

} // namespace
