/*
 * Drives the two result windows, the score sheet of one hand and the board with a row for each
 * hand, through real widgets under an owner window. The fixture puts the owner and its table
 * picture at known places and records the drags the forms ask for instead of moving windows. Tests
 * fill the lists through the forms' ListBox interface, then press, click or grab the Qt widgets
 * behind it, so both views of the same list are checked together. The double-click test first
 * saves a sheet under a hand number, because the board fetches the hand from that store.
 */
#include "window/ResultForms.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "actions/HandHistory.h"
#include "actions/HeroRows.h"
#include "support/RecordingWindowMover.h"
#include "support/TestClient.h"
#include "table/DesignPictures.h"

namespace tovrak {
namespace {

// The point is in the widget's own coordinates, which is what the QTest mouse calls expect.
QPoint Centre(const QWidget& w) {
    return w.rect().center();
}

class ResultFormsTest : public ::testing::Test {
protected:
    ResultFormsTest() {
        // The owner stands away from the screen's corner, so a window centred without adding the
        // owner's position lands in the wrong place.
        owner.setGeometry(100, 50, 1024, 768);
        // The table picture fills the table window, 1024 x 768 pixels, in twips.
        tc.c.controls.Pic1Window.Move(0, 0, 1024 * TwipsPerPixel, 768 * TwipsPerPixel);
        auto m = std::make_unique<test::RecordingWindowMover>();
        // The plain pointer is taken before ownership passes to the forms. It stays valid only as
        // long as forms holds the recorder.
        mover = m.get();
        forms = std::make_unique<ResultForms>(tc.c, owner, std::move(m));
    }

    // One row per hand in Hero, as the sheets add them.
    void AddHistoryRows(int rows) {
        // All five lists get the same number of rows, so one row index means the same hand in
        // each. The values differ by row and list: row 3 of list 2 reads 32.
        for (int r = 0; r < rows; ++r) {
            forms->HeroNum().AddItem(QString::number(r + 1).rightJustified(12));
            for (int i = 0; i < 4; ++i) forms->HeroGrade(i).AddItem(QString::number(10 * r + i));
        }
    }

    void Press(QWidget* w, QPoint at) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at); }

    test::TestClient tc;
    QWidget owner;
    test::RecordingWindowMover* mover = nullptr;
    // Declared last and so destroyed first, while the owner and the client it was built on still
    // exist. The windows are children of owner, which would otherwise delete them before the forms
    // let go of them.
    std::unique_ptr<ResultForms> forms;
};

TEST_F(ResultFormsTest, BothWindowsAreFramelessToolWindowsOfTheTableWindowAtTheirDesignSize) {
    QWidget& score = *forms->Score().window;
    QWidget& hero = *forms->Hero().window;
    for (QWidget* w : {&score, &hero}) {
        EXPECT_EQ(w->parentWidget(), &owner);
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(w->windowType(), Qt::Tool);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(score.size(), QSize(662, 506));
    EXPECT_EQ(hero.size(), QSize(666, 482));
    EXPECT_EQ(score.windowTitle(), QString::fromUtf8("战绩板"));
    EXPECT_EQ(hero.windowTitle(), QString::fromUtf8("英雄榜"));
    // A few controls at their pixel places, whatever the table's scale.
    tc.c.table.ScaleX = 0.78125f;
    EXPECT_EQ(forms->Score().State[2]->geometry(), QRect(335, 102, 152, 328));
    EXPECT_EQ(forms->Score().State[7]->geometry(), QRect(495, 440, 154, 53));
    EXPECT_EQ(forms->Score().Tou[1]->geometry(), QRect(224, 35, 45, 41));
    EXPECT_EQ(forms->Hero().Grade[2]->geometry(), QRect(399, 95, 126, 315));
    EXPECT_EQ(forms->Hero().sumScore[3]->geometry(), QRect(536, 424, 113, 41));
    EXPECT_EQ(forms->Hero().Image1[1]->geometry(), QRect(640, 8, 18, 18));
    EXPECT_EQ(forms->Hero().ID[0]->text(), QString::fromUtf8("玩家0"));
}

TEST_F(ResultFormsTest, HeroLoadsCentredOverTheTablePictureAndScoreCentresWhenFirstShown) {
    // Checked before anything is shown: 100 + 179 = 279 across and 50 + 143 = 193 down.
    EXPECT_EQ(forms->Hero().window->pos(), QPoint(100 + (1024 - 666) / 2, 50 + (768 - 482) / 2));
    forms->ShowScore();
    const QRect table = owner.frameGeometry();
    // Only the horizontal centre is compared here.
    EXPECT_EQ(forms->Score().window->geometry().center().x(), table.center().x());
    EXPECT_TRUE(forms->ScoreVisible());
    // Hidden and shown again, it stays where it was.
    forms->Score().window->move(5, 6);
    forms->HideScore();
    forms->ShowScore();
    // Centring belongs to the first showing alone, so a place the player has dragged the window to
    // survives hiding.
    EXPECT_EQ(forms->Score().window->pos(), QPoint(5, 6));
}

// The table fills both boards from its first hand on; their large pictures are read only when one shows.
TEST_F(ResultFormsTest, ABoardReadsItsPictureOnceWhenFirstShown) {
    const QString hero = QLatin1String(DesignPictures::HeroBoard.name);
    forms->SetHeroPlayer(1, QStringLiteral("玩家1"), 0);
    forms->SetHeroTotal(1, QStringLiteral("12"));
    EXPECT_EQ(tc.pictures->namedRequests.value(hero), 0);
    for (int i = 0; i < 2; ++i) {
        forms->ShowHero();
        // Grabbing renders the window, so a picture that is read only on painting is requested
        // here as well.
        forms->Hero().window->grab();
        forms->HideHero();
    }
    EXPECT_EQ(tc.pictures->namedRequests.value(hero), 1);
    const QImage shown = forms->Hero().window->grab().toImage();
    // The fake source gives each picture name its own colour. This pixel near the lower left
    // corner must have the board's colour, which shows that the picture was drawn and not just
    // requested.
    EXPECT_EQ(shown.pixel(5, 475), test::FakePictureSource::ColourOf(hero).rgb());
}

TEST_F(ResultFormsTest, WhichPressesDragWhichWindow) {
    ResultForms::ScoreControls& s = forms->Score();
    // The only press on bare window; the lists, the name, the avatar and the close picture that
    // follow must not add a second move.
    Press(s.window, QPoint(300, 20));
    // Lists are pressed on their viewport, the child widget that receives a scroll area's mouse
    // events.
    for (QWidget* w : std::initializer_list<QWidget*>{s.State[0]->viewport(), s.State[5]->viewport(), s.ID[0],
                                                      s.Tou[2], s.Image1[0]})
        Press(w, Centre(*w));
    EXPECT_EQ(mover->moves, QStringList{"Score"});

    mover->moves.clear();
    ResultForms::HeroControls& h = forms->Hero();
    Press(h.window, QPoint(300, 20));
    // On this board names and avatars drag the window too, unlike on the score sheet, which makes
    // three moves with the press on the bare window.
    Press(h.ID[1], Centre(*h.ID[1]));
    Press(h.Tou[3], Centre(*h.Tou[3]));
    for (QWidget* w : std::initializer_list<QWidget*>{h.Num->viewport(), h.Grade[0]->viewport(), h.Image1[1]})
        Press(w, Centre(*w));
    EXPECT_EQ(mover->moves, (QStringList{"Hero", "Hero", "Hero"}));
}

TEST_F(ResultFormsTest, TheClosePicturesHide) {
    // Each window has two of these pictures, and either one alone must hide it, so both windows
    // are shown again for the second round.
    for (int i = 0; i < 2; ++i) {
        forms->ShowScore();
        forms->ShowHero();
        QTest::mouseClick(forms->Score().Image1[static_cast<std::size_t>(i)], Qt::LeftButton);
        QTest::mouseClick(forms->Hero().Image1[static_cast<std::size_t>(i)], Qt::LeftButton);
        EXPECT_FALSE(forms->ScoreVisible());
        EXPECT_FALSE(forms->HeroVisible());
    }
}

TEST_F(ResultFormsTest, APressSelectsTheRowInAllFiveListsAndADoubleClickShowsThatHand) {
    AddHistoryRows(5);
    PlainResultWindows sheet;
    sheet.ScoreState(0).AddItem(QStringLiteral("hand four"));
    HandResults results;
    // Saved as hand 4, which is the hand of row 3, because rows count from 0 and hands from 1.
    SaveScoreSheet(tc.t.rt, sheet, results, 4);

    QListWidget& grade2 = *forms->Hero().Grade[2];
    const QPoint row3 = grade2.visualItemRect(grade2.item(3)).center();
    // The item's rectangle is in viewport coordinates, so the press has to go to the viewport and
    // not to the list itself.
    QTest::mousePress(grade2.viewport(), Qt::LeftButton, Qt::NoModifier, row3);
    EXPECT_EQ(forms->HeroNum().ListIndex(), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(forms->HeroGrade(i).ListIndex(), 3) << i;

    QTest::mouseDClick(grade2.viewport(), Qt::LeftButton, Qt::NoModifier, row3);
    EXPECT_TRUE(forms->ScoreVisible());
    // The text came from a separate sheet object, so finding it here proves that the saved hand
    // was loaded into the form.
    EXPECT_EQ(forms->ScoreState(0).List(0), QStringLiteral("hand four"));

    // From Num the same.
    QListWidget& num = *forms->Hero().Num;
    QTest::mousePress(num.viewport(), Qt::LeftButton, Qt::NoModifier,
                      num.visualItemRect(num.item(1)).center());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(forms->HeroGrade(i).ListIndex(), 1) << i;
}

TEST_F(ResultFormsTest, ADoubleClickWithNoRowShowsScoreAsItIs) {
    forms->ScoreState(1).AddItem(QStringLiteral("kept"));
    forms->SetScoreNameColour(1, ColourBlue);
    // No rows were added, so list 2 has no selected hand to fetch. The window still opens, with
    // the line it already held.
    ShowHandOfRow(tc.t.rt, *forms, 2);
    EXPECT_TRUE(forms->ScoreVisible());
    EXPECT_EQ(forms->ScoreState(1).List(0), QStringLiteral("kept"));
}

TEST_F(ResultFormsTest, HeroLoadedBeforeAnyHandIsEmptyAndUnscrolled) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(forms->HeroGrade(i).ListCount(), 0);
        EXPECT_EQ(forms->Hero().Grade[static_cast<std::size_t>(i)]->verticalScrollBar()->value(), 0);
    }
    // -1 is the index of a list with no row selected.
    EXPECT_EQ(forms->HeroNum().ListIndex(), -1);
}

TEST_F(ResultFormsTest, ListLinesStopAtTheirFirstNulAndTakeTheListColour) {
    ListBox& list = forms->ScoreState(0);
    list.AddItem(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    list.InsertItem(QStringLiteral("x") + QChar(0), 0);
    list.SetList(1, QStringLiteral("ef") + QChar(0) + QStringLiteral("gh"));
    EXPECT_EQ(list.List(0), "x");
    EXPECT_EQ(list.List(1), "ef");
    list.SetForeColor(ColourBlue);
    // The colour is set after the lines were added, so it has to reach existing items and not just
    // later ones.
    EXPECT_EQ(forms->Score().State[0]->item(1)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(list.ForeColor(), ColourBlue);
    list.RemoveItem(1);
    EXPECT_EQ(list.ListCount(), 1);
}

}  // namespace
}  // namespace tovrak
