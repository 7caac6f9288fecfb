/*
 * Saves score sheets of eight lists to an ini file, one section per hand number, and checks what a
 * load gives back. Most tests fill the fixture's `saved` windows, write them with SaveScoreSheet
 * and read them into `loaded` or into fresh windows, both through the one file at Path(). Others
 * write the file's bytes themselves or read single keys with classIniFile, so saving and loading
 * are also checked apart. The data folder does not exist until the first save, so a test that
 * writes the file directly has to create the folder first.
 */
#include "actions/HandHistory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "client/ResultWindows.h"
#include "platform/Gbk.h"
#include "state/HandResults.h"
#include "support/ListItems.h"
#include "support/TestRuntime.h"
#include "table/IniFile.h"

namespace tovrak {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// two files must first check that one of them has content.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Fill(ListBox& list, const QStringList& lines) {
    list.Clear();
    for (const QString& line : lines) list.AddItem(line);
}

using test::ListItems;

class HandHistoryTest : public ::testing::Test {
protected:
    // A sheet as the score sheet leaves it: Chinese lines, empty lines, all eight lists, four colours.
    void FillSample(PlainResultWindows& w) {
        const char* names[4] = {"张三", "李四", "王五", "赵六"};
        const char* pics[4] = {"3", "0", "12", "19"};
        // Names and avatars go into the shared `results`, not into `w`, so each call resets them
        // whichever windows it fills.
        for (std::size_t i = 0; i < 4; ++i) results.SeatAvatars[i] = {U(names[i]), U(pics[i])};
        // Leading, trailing and inner spaces as well as blank lines are here on purpose: a load
        // trims the ends, keeps the inner spaces and turns a blank line into one space.
        Fill(w.ScoreState(0),
             {U("   房间底金:  100"), U("初始金币:5000"), " ", "", U("屁胡  "), U("最终分：300金币")});
        Fill(w.ScoreState(1), {U("   房间底金:  100"), U("初始金币:800"), " ", U("点炮")});
        Fill(w.ScoreState(2), {U("   房间底金:  100"), ""});
        Fill(w.ScoreState(3), {U("   房间底金:  100"), U("      黄  庄")});
        // One line each, with 40, 50, 60 and 70 as the amount, so a list loaded into the wrong
        // place shows; list 5 holds the 50 that a later test looks for.
        for (int k = 4; k < 8; ++k)
            Fill(w.ScoreState(k), {U("最终分：") + QString::number(k * 10) + U("金币")});
        const std::int32_t colours[4] = {ColourBlack, ColourRed, ColourBlue, ColourGreen};
        for (int k = 0; k < 4; ++k) w.ScoreState(k).SetForeColor(colours[k]);
        // Blue, because a load paints the names red: the colour tells whether a load has touched
        // them.
        for (int i = 0; i < 4; ++i) w.SetScoreNameColour(i, ColourBlue);
    }

    QString Path() const { return HandHistoryPath(t.rt); }

    test::TestRuntime t;
    HandResults results;
    PlainResultWindows saved;
    PlainResultWindows loaded;
};

TEST_F(HandHistoryTest, TheFileLivesInTheUsersDataFolderNotTheProgramFolder) {
    EXPECT_EQ(Path(), QDir(t.rt.dataFolder).filePath("info.DN"));
    // Asking for the path creates nothing; the save has to make the folder itself.
    EXPECT_FALSE(QDir(t.rt.dataFolder).exists());
    SaveScoreSheet(t.rt, saved, results, 1);
    EXPECT_TRUE(QFile::exists(Path()));
    EXPECT_FALSE(QFile::exists(QDir(t.rt.programFolder).filePath("info.DN")));
}

TEST_F(HandHistoryTest, ASampleSheetSavesToTheGoldenFileAndLoadsBackWithThePartsLosses) {
    FillSample(saved);
    // The hand number is part of the saved section, so it has to stay the one the golden file was
    // made with.
    SaveScoreSheet(t.rt, saved, results, 7);
    const QByteArray golden = ReadAll(QStringLiteral(TOVRAK_FIXTURES "/history/sample_sheet.DN"));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(ReadAll(Path()), golden);

    // Stale text in every list, one line long, so the load has to replace it as well as adjust the
    // length.
    for (int k = 0; k < 8; ++k) Fill(loaded.ScoreState(k), {"old"});
    LoadScoreSheet(t.rt, loaded, 7);
    for (int k = 0; k < 8; ++k) {
        QStringList expected;
        for (const QString& line : ListItems(saved.ScoreState(k))) {
            const QString trimmed = line.trimmed();
            // For example, three leading spaces go while the two spaces inside "房间底金:  100" stay,
            // and "" comes back as " ".
            expected << (trimmed.isEmpty() ? " " : trimmed);
        }
        EXPECT_EQ(ListItems(loaded.ScoreState(k)), expected) << "list " << k;
    }
    EXPECT_EQ(loaded.ScoreState(0).List(0), U("房间底金:  100"));
    EXPECT_EQ(loaded.ScoreState(0).List(3), " ");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(loaded.ScoreState(k).ForeColor(), saved.ScoreState(k).ForeColor());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.scoreNameColours[static_cast<std::size_t>(i)], ColourRed);
    // Names and avatars are not read back.
    EXPECT_EQ(loaded.scoreNames[0], "");
}

TEST_F(HandHistoryTest, HandZeroLoadsNothingAndAMissingSectionOnlyRecolours) {
    FillSample(saved);
    SaveScoreSheet(t.rt, saved, results, 1);
    FillSample(loaded);
    // Hand 0 returns before any recolouring: list 1 is still red and the names still blue, where
    // the load of a missing section below changes both.
    LoadScoreSheet(t.rt, loaded, 0);
    EXPECT_EQ(loaded.ScoreState(1).ForeColor(), ColourRed);
    EXPECT_EQ(loaded.scoreNameColours[0], ColourBlue);

    LoadScoreSheet(t.rt, loaded, 2);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(loaded.ScoreState(k).ForeColor(), ColourBlack);
        EXPECT_EQ(loaded.scoreNameColours[static_cast<std::size_t>(k)], ColourRed);
    }
    // Both sides hold the untrimmed sample, so equality also proves that no line was rewritten in
    // its trimmed form.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(ListItems(loaded.ScoreState(k)), ListItems(saved.ScoreState(k)));

    // No file at all reads the same.
    QFile::remove(Path());
    // Filled again because the load above has already turned the lists black, and the colour check
    // below would otherwise pass without a load.
    FillSample(loaded);
    LoadScoreSheet(t.rt, loaded, 1);
    EXPECT_EQ(loaded.ScoreState(1).ForeColor(), ColourBlack);
    EXPECT_EQ(ListItems(loaded.ScoreState(0)), ListItems(saved.ScoreState(0)));
}

TEST_F(HandHistoryTest, ListsGrowOrShrinkToTheSavedCount) {
    QStringList twelve;
    for (int j = 0; j < 12; ++j) twelve << QString::number(j);
    Fill(saved.ScoreState(0), twelve);
    SaveScoreSheet(t.rt, saved, results, 1);
    // Starting from 20 lines the load must drop 8, starting from 5 it must add 7.
    for (const int before : {20, 5}) {
        PlainResultWindows w;
        QStringList old;
        for (int j = 0; j < before; ++j) old << "old";
        Fill(w.ScoreState(0), old);
        LoadScoreSheet(t.rt, w, 1);
        EXPECT_EQ(ListItems(w.ScoreState(0)), twelve) << before;
    }
}

TEST_F(HandHistoryTest, ASecondShorterSheetKeepsTheExtraKeysButLoadsOnlyItsOwnLines) {
    Fill(saved.ScoreState(0), {"a", "b", "c", "d"});
    SaveScoreSheet(t.rt, saved, results, 3);
    Fill(saved.ScoreState(0), {"x"});
    SaveScoreSheet(t.rt, saved, results, 3);
    classIniFile file{Path()};
    // The second save overwrites key by key and does not clear the section, so "d" is still
    // stored; the saved count of 1 is what keeps it out of the load.
    EXPECT_EQ(file.GetIniKey("juNum:3", "count( 0 )( 3 )"), "d");
    LoadScoreSheet(t.rt, loaded, 3);
    EXPECT_EQ(ListItems(loaded.ScoreState(0)), QStringList{"x"});
}

TEST_F(HandHistoryTest, ANameWithALineBreakStaysOneValueAndTheOtherSectionsReadBack) {
    FillSample(saved);
    SaveScoreSheet(t.rt, saved, results, 2);
    // Written as it stands, this name would add a section header and a count line to the file. The
    // carriage return and the line feed each become one space, which gives the two spaces in the
    // value expected below.
    results.SeatAvatars[1].Name = U("坏\r\n[juNum:1]\r\ncount( 0 )=1");
    // Only hand 1 gets this line. Hand 2 was saved before the change, so its list 5 must still
    // read back with the 50.
    Fill(saved.ScoreState(5), {U("前") + QChar(0) + U("后")});
    SaveScoreSheet(t.rt, saved, results, 1);
    classIniFile file{Path()};
    EXPECT_EQ(file.GetIniKey("juNum:1", "name( 1 )"), U("坏  [juNum:1]  count( 0 )=1"));
    EXPECT_EQ(file.GetIniKey("juNum:1", "count( 5 )( 0 )"), U("前"));
    LoadScoreSheet(t.rt, loaded, 2);
    EXPECT_EQ(loaded.ScoreState(0).ListCount(), 6);
    EXPECT_EQ(loaded.ScoreState(5).List(0), U("最终分：50金币"));
    LoadScoreSheet(t.rt, loaded, 1);
    EXPECT_EQ(ListItems(loaded.ScoreState(5)), QStringList{U("前")});
}

TEST(ListLines, EveryWriteKeepsTheTextUpToItsFirstNul) {
    PlainListBox list;
    const QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    // The comparison below covers the full length of each string, so a NUL kept inside an item
    // would fail it. The items go in by append, by insert at the front and by overwriting "x" at
    // index 2.
    list.AddItem(withNul);
    list.InsertItem(withNul, 0);
    list.AddItem("x");
    list.SetList(2, withNul);
    EXPECT_EQ(list.items, (QStringList{"ab", "ab", "ab"}));
}

// Damaged or foreign files: each a small section; list 0 has two lines, list 1's count is the damage, and
// lists 2 to 7 and the colours follow as the case says.
struct DamagedFile {
    const char* name;
    const char* section;   // the section's key lines after the header, "\r\n" ended
    // An empty string stands for a list without lines, while "x| " stands for two lines, the
    // second a single space.
    const char* list1;     // list 1's lines after the load, "|" between them
    const char* list2;     // list 2's lines after the load ("~" for unchanged)
    std::int32_t colour1;  // list 1's colour after the load
};

// The line count n carries over from list to list. List 0 sets it to 2, so an unusable count for
// list 1 still reads two lines, and a missing key gives " ": with only key 0 present the result is
// "x" and " ". A list with no count key keeps its old lines. In the last case 255 is read as red,
// while a word or a number too large for 32 bits gives black.
const DamagedFile kDamaged[] = {
    {"negative count keeps the previous n",
     "count( 0 )=2\r\ncount( 0 )( 0 )=a\r\ncount( 0 )( 1 )=b\r\n"
     "count( 1 )=-5\r\ncount( 1 )( 0 )=x\r\n",
     "x| ", "~", ColourBlack},
    {"huge count keeps the previous n",
     "count( 0 )=2\r\ncount( 0 )( 0 )=a\r\ncount( 0 )( 1 )=b\r\n"
     "count( 1 )=40000\r\ncount( 1 )( 1 )=y\r\n",
     " |y", "~", ColourBlack},
    {"non-numeric count keeps the previous n",
     "count( 0 )=2\r\ncount( 0 )( 0 )=a\r\ncount( 0 )( 1 )=b\r\n"
     "count( 1 )=many\r\n",
     " | ", "~", ColourBlack},
    {"fractional count rounds down",
     "count( 0 )=2\r\ncount( 0 )( 0 )=a\r\ncount( 0 )( 1 )=b\r\n"
     "count( 1 )=1.9\r\ncount( 1 )( 0 )=x\r\n",
     "x", "~", ColourBlack},
    {"colours that are not numbers stay black",
     "count( 0 )=2\r\ncount( 0 )( 0 )=a\r\ncount( 0 )( 1 )=b\r\n"
     "count( 1 )=0\r\ncount( 2 )=0\r\ncount( 3 )=0\r\ncount( 4 )=0\r\n"
     "count( 5 )=0\r\ncount( 6 )=0\r\ncount( 7 )=0\r\n"
     "count( 0 ) ForeColor=red\r\ncount( 1 ) ForeColor=255\r\n"
     "count( 2 ) ForeColor=99999999999\r\n",
     "", "", ColourRed},
};

TEST_F(HandHistoryTest, DamagedFilesLoadByThePartsRulesWithoutCrashOrHang) {
    for (const DamagedFile& d : kDamaged) {
        SCOPED_TRACE(d.name);
        QDir().mkpath(t.rt.dataFolder);
        QFile f(Path());
        // Truncating removes the previous case's section, whose keys would otherwise mix with this
        // one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[juNum:4]\r\n") + d.section);
        f.close();
        PlainResultWindows w;
        for (int k = 0; k < 8; ++k) Fill(w.ScoreState(k), {"keep"});
        // Green is not expected by any case, so black or red afterwards must come from the load.
        w.ScoreState(1).SetForeColor(ColourGreen);
        LoadScoreSheet(t.rt, w, 4);
        EXPECT_EQ(ListItems(w.ScoreState(0)), (QStringList{"a", "b"}));
        const QString list1 = QString::fromUtf8(d.list1);
        // Splitting an empty string would give one empty line instead of none, hence the separate
        // case.
        EXPECT_EQ(ListItems(w.ScoreState(1)), list1.isEmpty() ? QStringList() : list1.split('|'));
        const QString list2 = QString::fromUtf8(d.list2);
        EXPECT_EQ(ListItems(w.ScoreState(2)), list2 == "~"      ? QStringList{"keep"}
                                              : list2.isEmpty() ? QStringList()
                                                                : list2.split('|'));
        EXPECT_EQ(w.ScoreState(1).ForeColor(), d.colour1);
        EXPECT_EQ(w.ScoreState(0).ForeColor(), ColourBlack);
        EXPECT_EQ(w.ScoreState(2).ForeColor(), ColourBlack);
    }
}

TEST_F(HandHistoryTest, AValueOverTheReadLimitComesBackCut) {
    QDir().mkpath(t.rt.dataFolder);
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[juNum:1]\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=" + QByteArray(2000, 'z') + "\r\n");
    f.close();
    LoadScoreSheet(t.rt, loaded, 1);
    // The 2000 characters come back as the first 1023, and the line is still loaded, not dropped.
    EXPECT_EQ(loaded.ScoreState(0).List(0), QString(1023, 'z'));
}

}  // namespace
}  // namespace tovrak
