/*
 * Checks where the program keeps its files, using a TestHome as the program home. It covers three
 * things: the ini file and subdirectories sit directly in the app directory, requested
 * subdirectories are created, and names that would leave the home give an empty string. Temp file
 * names reuse a name whose file can be deleted and number around one that cannot.
 */
#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "TestHome.h"

TEST(AppPaths, PathsLiveInTheProgramHome)
{
    TestHome home;
    EXPECT_EQ(GetAppDir(), QDir(home.path()).absolutePath() + "/");
    EXPECT_EQ(GetIniFileName(), GetAppDir() + "TarnFund.ini");
    EXPECT_EQ(GetAppSubDir(), GetAppDir());
    const QString sub = GetAppSubDir("Backup/2026");
    EXPECT_EQ(sub, GetAppDir() + "Backup/2026/");
    EXPECT_TRUE(QFileInfo(sub).isDir());
    // A parent-directory climb and an absolute path both return empty rather than a directory
    // outside the home.
    EXPECT_EQ(GetAppSubDir("../outside"), "");
    EXPECT_EQ(GetAppSubDir("/etc"), "");
}

TEST(AppPaths, TempFileNamesAvoidFilesThatCannotBeDeleted)
{
    TestHome home;
    const QString temp = GetAppSubDir("Temp");
    {
        QFile f(temp + "bill.grf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(GetTempFileName("bill.grf"), temp + "bill.grf"); // deletable: deleted and reused
    EXPECT_FALSE(QFileInfo::exists(temp + "bill.grf"));
    // A directory cannot be removed as a file: the number goes before the first dot.
    ASSERT_TRUE(QDir().mkpath(temp + "rpt.a.ini"));
    ASSERT_TRUE(QDir().mkpath(temp + "rpt1.a.ini"));
    EXPECT_EQ(GetTempFileName("rpt.a.ini"), temp + "rpt2.a.ini");
    // The directory parts of the requested name are dropped, so the file still lands in Temp.
    EXPECT_EQ(GetTempFileName("../../escape.txt"), temp + "escape.txt");
}
