// The props subsystem's state that the rest of the client reads and writes. Until the plug-in runs,
// PropsState stays at 0 and nothing calls it.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/SharedLibrary.h"
#include "plugin/PropsPlugin.h"

namespace tovrak {

// Frees the plug-in object through the library that made it; an object made here (a test's stand-in) is
// deleted.
struct PropsPluginDeleter {
    PropsDestroyFn destroy = nullptr;
    PropsPluginDeleter() = default;
    explicit PropsPluginDeleter(PropsDestroyFn fn) : destroy(fn) {}
    template <typename T>
    PropsPluginDeleter(std::default_delete<T>) {}
    void operator()(PropsPlugin* p) const {
        if (destroy)
            destroy(p);
        else
            delete p;
    }
};
using PropsPluginPtr = std::unique_ptr<tovrak::PropsPlugin, PropsPluginDeleter>;

namespace PropsStates {
inline constexpr std::int16_t Unavailable = -1;
inline constexpr std::int16_t NotRunning = 0;
inline constexpr std::int16_t Running = 1;
inline constexpr std::int16_t RunningWithBoxes = 2;
}  // namespace PropsStates

struct CountUpRecord {
    std::array<float, 4> Step{};
    std::array<double, 4> Shown{};
    std::int16_t NameWidth = 0;
    std::int16_t NumberWidth = 0;
};

struct PropsData {
    // -1 props not available at this table, 0 not running, 1 running, 2 running with treasure boxes.
    std::int16_t PropsState = PropsStates::NotRunning;
    // How often the plug-in was shut down this run. A step that waits with the window handling events
    // compares it across the wait: the state alone cannot tell a shutdown from a profile that turned props
    // off for the table meanwhile, after which the hand still ends in its sheet.
    std::uint32_t Shutdowns = 0;
    // The library the plug-in object came from, and the object, once created. Declared in this order so
    // the object goes before its library closes; ReleasePlugin keeps that order too.
    std::shared_ptr<SharedLibrary> PropsLibrary;
    PropsPluginPtr PropsPlugin;

    // The table window the plug-in is started in; the program's window sets it, a headless client has none.
    QWidget* TableWindow = nullptr;

    // From the command line: props are used only when PropsEnabledArg is 1; the rest goes to the plug-in's
    // initialisation. PropsKey is the lobby's login key, a secret: never logged, shown or written.
    std::int16_t PropsEnabledArg = 0;
    std::int16_t PropsInitArg = 0;
    QString PropsUser;
    QString PropsKey;

    // 1 while the plug-in prepares the hand's score sheet; 0 or 2 once the sheet procedure has run.
    std::int16_t SheetState = 0;
    // 16-bit Boolean: the sheet procedure ends by shutting the plug-in down.
    std::int16_t ShutdownAfterSheet = 0;
    // 16-bit Boolean: treasure boxes were played this hand, so the round-end board replaces the score sheet.
    std::int16_t BoxesPlayed = 0;
    // 16-bit Boolean: the boxes were hidden this hand already.
    std::int16_t HideBoxesGuard = 0;

    // 16-bit Booleans. The scheduler serves the plug-in's command channel, score poll and box count-down
    // only while the mailbox is on.
    std::int16_t PropsMailboxOn = 0;
    std::int16_t ScoreShowPending = 0;   // the hand's sheet waits for the score poll
    std::int16_t PropsScorePending = 0;  // the plug-in announced scores (command 46); ask for them

    // The box each seat opens (0 to 14), by relative seat; -1 none.
    std::array<std::int16_t, 4> BoxChoice{-1, -1, -1, -1};
    // The opening animation of the treasure boxes (TimerProp): running, steps done, steps in all.
    std::int16_t BoxAnimOn = 0;
    std::int16_t BoxAnimStep = 0;
    std::int16_t BoxAnimSteps = 0;
    // The plug-in's floating text in LbProp: shown, TimerProp events so far, events until it goes.
    std::int16_t FloatTextOn = 0;
    std::int16_t FloatTextTick = 0;
    std::int16_t FloatTextRepeat = 0;
    // The seats' names for the prize lines.
    std::array<QString, 4> BoxNames;
    // The gold count-up of the prize display: gold added per step and shown so far by seat, the longest
    // name in GBK bytes, and the characters of the largest gold amount.
    CountUpRecord CountUp;
    // The items of the last "|"-separated text split for the prize display.
    QStringList PropSheetItems;
    // 16-bit Boolean: the plug-in was asked for the player's video; once a run.
    std::int16_t VideoAsked = 0;
    // What GetBaoInfo gave: where the boxes stand, fly and open, their pictures and the animation's timing.
    PropsBoxLayout BoxLayout;

    // The treasure-box choice count-down: on, ticks of the current second, seconds left, and whether the
    // player has opened a box this round.
    std::int16_t BoxCountdownOn = 0;
    std::int16_t BoxTick = 0;
    std::int16_t BoxSeconds = 0;
    std::int16_t BoxOpenedOnce = 0;

    // The plug-in's score data by relative seat: sheet lines, gold of the box round, and two box record
    // texts per seat as BoxRecords[text][seat] (non-empty: the seat has a box).
    std::array<QString, 4> PropSheetText;
    std::array<double, 4> PropBonus{};
    std::array<std::array<QString, 4>, 2> BoxRecords;

    // The command the plug-in handed out last (GetSendBuff); arrays the plug-in sizes itself.
    PropsMail Mail;

    void ReleasePlugin() {
        PropsPlugin.reset();
        PropsLibrary.reset();
    }

    // Plug-in calls are made only here: state above 0 and an object to call.
    bool Running() const { return PropsState > 0 && PropsPlugin != nullptr; }

    // The plug-in's own traffic, a whole frame it may read and change; dropped while it does not run.
    void HandFrame(ServerFrame frame) {
        if (Running()) PropsPlugin->Rec_MSG(frame);
    }
};

}  // namespace tovrak
