/*
 * Tries a lock that allows one holder per folder, with each test in its own temporary directory.
 * Acquire tells apart a lock that was taken, one held elsewhere and a folder that cannot be used.
 * The later tests plant symbolic links, which must be refused with nothing created behind them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/InstanceLock.h"

namespace tovrak {
namespace {

TEST(InstanceLock, OnlyOneHolderAtATime) {
    QTemporaryDir dir;
    // Not created here, so Acquire has to make the folder itself.
    const QString folder = dir.filePath(QStringLiteral("windows"));
    InstanceLock first, second;
    EXPECT_EQ(first.Acquire(folder), InstanceLock::Result::Acquired);
    EXPECT_EQ(second.Acquire(folder), InstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(first.Acquire(folder), InstanceLock::Result::Acquired);  // again: still ours

    first.Release();
    EXPECT_EQ(second.Acquire(folder), InstanceLock::Result::Acquired);
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST(InstanceLock, AFolderThatIsALinkIsNotUsed) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QDir().mkdir(real));
    ASSERT_TRUE(QFile::link(real, link));
    InstanceLock lock;
    QString why;
    EXPECT_EQ(lock.Acquire(link, &why), InstanceLock::Result::Unavailable);
    EXPECT_TRUE(why.contains(QStringLiteral("symbolic link"))) << why.toStdString();
    EXPECT_FALSE(lock.Held());
    // Nothing was made in the folder behind the link, so a lock there does not stand in for ours.
    EXPECT_TRUE(QDir(real).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

TEST(InstanceLock, ALockFileThatIsALinkIsNotFollowed) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("windows"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Owner-only access keeps the folder's mode from being the reason for the refusal.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    // The target does not exist, so creating the lock file through the link would make it appear,
    // which the last check would catch.
    ASSERT_TRUE(QFile::link(target, QDir(folder).filePath(QStringLiteral("instance.lock"))));
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder), InstanceLock::Result::Unavailable);
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
}  // namespace tovrak
