// The props plug-in over a scripted table: the fake plug-in library is loaded by the first profile, every
// profile reaches it, its frames go both ways, and leaving the table stops it for the next to start again.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/PropsServices.h"
#include "dispatch/CommandTables.h"
#include "frames/FrameBuilder.h"
#include "support/FakePropsLibrary.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

int Count(const std::vector<std::string>& calls, const std::string& member) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& s) {
        return s == member || s.rfind(member + " ", 0) == 0;
    }));
}

TEST(PropsScript, ThePluginStartsCarriesFramesBothWaysStopsAndStartsAgain) {
    test::ScriptRun run(QStringLiteral("props.tss"), true, "player1");
    Client& c = run.s.c;
    c.commands = &PlayerCommands();
    c.props.PropsEnabledArg = 1;
    test::FakePropsLibrary lib(c.rt.programFolder);
    test::FakePropsControl& plugin = lib.control();
    PropsMail mail;
    mail.Type = 2;
    const ServerFrame out = frames::FrameBuilder(Command::PluginTraffic).U8(16, 0x5A).Frame();
    mail.Frame.assign(out.begin(), out.end());
    plugin.mails.push_back(mail);

    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    run.TickUntil([&] { return !plugin.received.empty(); });
    ASSERT_FALSE(run.s.trt.Ended());

    EXPECT_EQ(c.props.PropsState, PropsStates::RunningWithBoxes);
    EXPECT_EQ(plugin.created, 1);
    EXPECT_EQ(Count(plugin.calls, "Initdll"), 1);
    EXPECT_EQ(Count(plugin.calls, "SetUserinfo"), 4);
    EXPECT_TRUE(plugin.mails.empty());
    ASSERT_EQ(plugin.received.size(), 1u);
    EXPECT_EQ(plugin.received[0][FrameAt::Code], CodeOf(Command::PluginFrame));
    EXPECT_EQ(plugin.received[0][16], 0xA5);

    // Leaving the table stops the plug-in and keeps its object; the next table's first profile starts it.
    std::int16_t leave = 0;
    c.propsServices->PropsShutdown(c, leave);
    EXPECT_EQ(c.props.PropsState, PropsStates::NotRunning);
    EXPECT_EQ(plugin.calls.back(), "InitExit 0");
    c.connection.TableActive = -1;  // the next table's connection
    c.propsServices->InitProps(c);
    EXPECT_EQ(c.props.PropsState, PropsStates::RunningWithBoxes);
    EXPECT_EQ(plugin.created, 1);
    EXPECT_EQ(Count(plugin.calls, "Initdll"), 2);
    c.props.ReleasePlugin();
    EXPECT_EQ(plugin.destroyed, 1);
}

}  // namespace
}  // namespace tovrak
