// One instance per user: a later start hands its arguments to the first.
#include "ui/main/KroSingleInstance.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <future>

namespace {
// Each test gets a new UUID-based name, so no test can reach an instance or socket file left by
// another test.
QString UniqueName() { return QStringLiteral("KroTest-") + QUuid::createUuid().toString(QUuid::Id128); }

// Hands the arguments over from another thread while this one serves.
bool HandOverWhileServing(const QString& name, const QStringList& arguments) {
    // HandOver waits for an answer, so it runs on a second thread while this thread's event loop
    // serves the first instance. The lambda captures by reference, which holds because get() is
    // awaited before the function returns.
    std::future<bool> handed =
        std::async(std::launch::async, [&] { return KroSingleInstance(name).HandOver(arguments); });
    while (handed.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QTest::qWait(5);
    return handed.get();
}
} // namespace

TEST(KroSingleInstanceTest, ALaterStartHandsItsArgumentsToTheFirst) {
    const QString name = UniqueName();
    KroSingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &KroSingleInstance::ArgumentsReceived);
    const QStringList arguments{QStringLiteral("/data/02087500.txt"), QStringLiteral("Proj=Neuse River")};
    EXPECT_TRUE(HandOverWhileServing(name, arguments));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.first().first().toStringList(), arguments);
}

TEST(KroSingleInstanceTest, WithoutARunningInstanceNothingIsHandedOver) {
    // No instance listens under this fresh name, so HandOver must report false.
    EXPECT_FALSE(KroSingleInstance(UniqueName()).HandOver({QStringLiteral("x")}, 200));
}

TEST(KroSingleInstanceTest, ASocketLeftByACrashedInstanceIsReplaced) {
    const QString name = UniqueName();
    // An empty file in the temporary folder under the instance's name stands in for the socket of
    // a crashed instance. Listen must take the name over and still serve a hand-over.
    QFile stale(QDir(QDir::tempPath()).filePath(name));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    KroSingleInstance first(name);
    EXPECT_TRUE(first.Listen());
    EXPECT_TRUE(HandOverWhileServing(name, {QStringLiteral("Proj=a")}));
}

TEST(KroSingleInstanceTest, RelativeFilesAreMadeAbsoluteForTheFirstInstance) {
    QTemporaryDir folder;
    QFile record(folder.filePath(QStringLiteral("record.txt")));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.close();
    // Only record.txt exists in the folder, so only it is made absolute. The "Proj=" argument and
    // the file that does not exist pass through unchanged.
    const QStringList absolute = KroAbsoluteArguments(
        {QStringLiteral("record.txt"), QStringLiteral("Proj=record.txt"), QStringLiteral("missing.txt")},
        folder.path());
    EXPECT_EQ(absolute,
              (QStringList{record.fileName(), QStringLiteral("Proj=record.txt"), QStringLiteral("missing.txt")}));
}
