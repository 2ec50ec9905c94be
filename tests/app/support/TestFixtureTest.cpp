// A test whose file is missing from the repository fails naming the file.
#include "TestFixture.h"

#include <gtest/gtest.h>

TEST(TestFixture, EveryRealRecordIsInTheRepository) {
    for (const char* name : {"csv-02087500-neuse-clayton-falls-lake.csv", "twocol-01491000-choptank-cms.txt",
                             "usgs-rdb-multisite-09070500-09071750-colorado.txt"})
        EXPECT_NO_THROW(RealRecord(name)) << name;
}

TEST(TestFixture, AMissingFileThrowsNamingIt) {
    try {
        RealRecord("absent-record.txt");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("absent-record.txt"), std::string::npos) << error.what();
    }
}
