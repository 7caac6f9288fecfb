// Treasure-box rounds over loopback: tablesim plays a hand to its end and the props results frame, the fake
// plug-in library answers with the scores that give the boxes, and the client plays the round to the sheet
// or the drawn-hand board, whose count-down sends ready for the next hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/ResultWindows.h"
#include "dispatch/CommandTables.h"
#include "support/PropsTable.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

struct BoxScript {
    explicit BoxScript(const char* script)
        : run(QString::fromLatin1(script), true, "player1"), lib(run.s.c.rt.programFolder) {
        Client& c = run.s.c;
        c.commands = &PlayerCommands();
        c.tableActions = std::make_unique<test::LoggedSheetActions>(calls());
        c.propsServices = std::make_unique<test::LoggedPropsServices>(calls());
        auto w = std::make_unique<PlainResultWindows>();
        windows = w.get();
        c.resultWindows = std::move(w);
        c.props.PropsEnabledArg = 1;
    }
    std::vector<std::string>& calls() const { return lib.control().calls; }
    // The plug-in's scores: a name for each seat with a box, gold and sheet lines for some.
    void Boxes(std::initializer_list<int> seats) {
        test::FakePropsControl& k = lib.control();
        const QString names[4] = {QStringLiteral("东风小王"), QStringLiteral("南山老李"),
                                  QStringLiteral("西湖雅客"), QStringLiteral("北斗星")};
        for (int seat : seats) {
            const auto u = static_cast<std::size_t>(seat);
            k.scoreRecords[0][u] = names[seat];
            k.scoreBonus[u] = 100.0 * (seat + 1);
            k.scoreTexts[u] = QStringLiteral("宝箱奖励");
        }
    }
    std::ptrdiff_t At(const std::string& line) const {
        auto it = std::find(calls().begin(), calls().end(), line);
        return it == calls().end() ? -1 : it - calls().begin();
    }
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(calls().begin(), calls().end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // Plays the script; watch() runs after every tick. True when tablesim got its ready and ended well.
    bool Play(const std::function<void()>& watch = nullptr) {
        Client& c = run.s.c;
        const int code = run.Play(90000, [&] {
            if (!choiceAt && c.props.BoxCountdownOn) choiceAt = c.rt.clock.NowMs();
            if (!openedAt && c.props.BoxAnimOn) openedAt = c.rt.clock.NowMs();
            if (!countdownAtSheet && windows->scoreVisible) countdownAtSheet = c.scheduler.CountdownSeconds;
            if (watch) watch();
        });
        if (code != 0) ADD_FAILURE() << qPrintable(run.server.Output());
        return code == 0 && !run.s.trt.Ended();
    }

    test::ScriptRun run;
    test::FakePropsLibrary lib;
    PlainResultWindows* windows = nullptr;
    std::int64_t choiceAt = 0, openedAt = 0;
    std::int16_t countdownAtSheet = 0;
};

TEST(PropsRoundScript, ThePlayerClicksABox) {
    BoxScript b("props-boxes.tss");
    b.Boxes({0, 1});
    Client& c = b.run.s.c;
    bool clicked = false;
    ASSERT_TRUE(b.Play([&] {
        if (clicked || c.controls.ImgProp.UBound() < 4 || !c.controls.ImgProp[3].Enabled()) return;
        clicked = true;
        const QPointF p = c.controls.ImgProp[3].Rect().center();
        c.controls.Pic1.MouseDown(p, MouseButton::Left, 0);
        c.controls.Pic1.MouseUp(p, MouseButton::Left, 0);
    }));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(b.Count("OpenBoxes"), 1);
    EXPECT_GE(b.At("OpenBoxes 3"), 0);
    EXPECT_LT(b.At("AnimateBox 3 1 0"), b.At("AnimateBox 3 0 0"));
    EXPECT_LT(b.At("AnimateBox 3 0 0"), b.At("ShowScoreSheet"));
    EXPECT_EQ(b.Count("AnimateBox 3"), 2);
    EXPECT_EQ(b.countdownAtSheet, 15);
    EXPECT_TRUE(b.windows->scoreState[0].items.contains(QStringLiteral("宝箱奖励")));
    // The player's gold in the box round: the prize display's final line in the chat log.
    EXPECT_TRUE(b.run.s.chat->talk.items.contains(QStringLiteral(" 东风小王100金币")));
}

TEST(PropsRoundScript, WithoutAClickABoxOpensAfterFiveSeconds) {
    BoxScript b("props-boxes.tss");
    b.Boxes({0, 1});
    ASSERT_TRUE(b.Play());
    EXPECT_EQ(b.Count("OpenBoxes"), 1);
    const std::int16_t chosen = b.run.s.c.props.BoxChoice[0];
    EXPECT_GE(chosen, 0);
    EXPECT_LE(chosen, 4);
    ASSERT_GT(b.choiceAt, 0);
    EXPECT_GE(b.openedAt - b.choiceAt, 5000);
    EXPECT_LT(b.openedAt - b.choiceAt, 5000 + 5 * 37 + 100);  // one flight to the centre first
    EXPECT_GE(b.At("ShowScoreSheet"), 0);
}

TEST(PropsRoundScript, OtherSeatsBoxesOpenAfterThreeSecondsAndFlyHomeInSeatOrder) {
    BoxScript b("props-boxes.tss");
    b.Boxes({1, 3});
    ASSERT_TRUE(b.Play());
    const auto& choice = b.run.s.c.props.BoxChoice;
    EXPECT_EQ(choice[0], -1);
    EXPECT_GE(b.At("OpenBoxes -1"), 0);
    EXPECT_GE(b.openedAt - b.choiceAt, 3000);
    EXPECT_LT(b.openedAt - b.choiceAt, 3000 + 2 * 5 * 37 + 100);  // two flights first
    const std::string left = "AnimateBox " + std::to_string(choice[1]);
    const std::string right = "AnimateBox " + std::to_string(choice[3]);
    ASSERT_GE(b.At(left + " 0 1"), 0);
    EXPECT_LT(b.At(left + " 0 1"), b.At(right + " 0 3"));
    EXPECT_LT(b.At(right + " 0 3"), b.At("ShowScoreSheet"));
}

TEST(PropsRoundScript, ADrawnHandWithBoxesEndsInTheBoard) {
    BoxScript b("props-drawn.tss");
    b.Boxes({2});
    ASSERT_TRUE(b.Play());
    EXPECT_GE(b.At("OpenBoxes -1"), 0);
    EXPECT_GE(b.At("RoundEndBoard"), 0);
    EXPECT_EQ(b.At("ShowScoreSheet"), -1);
    EXPECT_EQ(b.countdownAtSheet, 15);
    EXPECT_EQ(b.windows->scoreState[2].items, (QStringList{QStringLiteral("      黄  庄"), QString(),
                                                           QStringLiteral("宝箱奖励"), QString()}));
    EXPECT_EQ(b.windows->scoreState[6].items, QStringList{QStringLiteral("最终分：300金币")});
}

}  // namespace
}  // namespace tovrak
