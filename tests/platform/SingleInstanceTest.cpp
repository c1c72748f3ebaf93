/*
 * Tests SingleInstance. TryOwn in a folder creates twinpane.lock and twinpane.sock. A second
 * instance then fails TryOwn, reports HeldByAnother, and can SendActivate; each message runs the
 * owner's SetOnActivate callback once. Ownership ends with the owning object, a lock left by a
 * dead process is taken over, and a folder where the lock cannot be made is a failure that no
 * other owner holds.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/SingleInstance.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

TEST(SingleInstance, OneOwnerAndActivationOverTheSocket) {
    test::TempDir dir;
    SingleInstance first(dir.path());
    int activated = 0;
    first.SetOnActivate([&] { ++activated; });
    ASSERT_TRUE(first.TryOwn());
    EXPECT_TRUE(test::Exists(dir / "twinpane.lock"));
    EXPECT_TRUE(test::Exists(dir / "twinpane.sock"));

    SingleInstance second(dir.path());
    EXPECT_FALSE(second.TryOwn());
    EXPECT_FALSE(second.Owns());
    EXPECT_TRUE(second.HeldByAnother());
    EXPECT_TRUE(second.SendActivate());
    // qWaitFor turns the event loop, which serves the socket, for up to 5000 ms until the callback
    // has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return activated == 1; }, 5000));
    EXPECT_TRUE(second.SendActivate());
    EXPECT_TRUE(QTest::qWaitFor([&] { return activated == 2; }, 5000));
}

TEST(SingleInstance, TheLockPassesOnWhenTheOwnerEndsAndNobodyAnswersWithoutOne) {
    test::TempDir dir;
    {
        SingleInstance first(dir.path());
        ASSERT_TRUE(first.TryOwn());
    }
    // The owner's destructor removes the lock file.
    EXPECT_FALSE(test::Exists(dir / "twinpane.lock"));
    SingleInstance lonely(dir.path());
    // With no owner listening, SendActivate returns false.
    EXPECT_FALSE(lonely.SendActivate());
    EXPECT_TRUE(lonely.TryOwn());
}

TEST(SingleInstance, AFolderWithoutRoomForTheLockIsNotAnotherCopy) {
    test::TempDir dir;
    SingleInstance nowhere(dir / "missing/");
    EXPECT_FALSE(nowhere.TryOwn());
    // Failing to create the lock is not reported as another copy holding it.
    EXPECT_FALSE(nowhere.HeldByAnother());
}

TEST(SingleInstance, ALockAndSocketLeftByADeadCopyAreTakenOver) {
    test::TempDir dir;
    // The lock file format of a process that no longer exists: pid, program name, host name.
    test::WriteFile(dir / "twinpane.lock", "999999\nplatform_ui_tests\n\n");
    test::WriteFile(dir / "twinpane.sock", "");
    SingleInstance next(dir.path());
    int activated = 0;
    next.SetOnActivate([&] { ++activated; });
    ASSERT_TRUE(next.TryOwn());
    SingleInstance other(dir.path());
    EXPECT_TRUE(other.SendActivate());
    EXPECT_TRUE(QTest::qWaitFor([&] { return activated == 1; }, 5000));
}

}  // namespace
}  // namespace tp
