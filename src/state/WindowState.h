// The table window's own state that start-up sets and the window's handlers and the command effects share:
// the start button's picture mode, the caption buttons, the browser pane, chat, and the session flags.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tovrak {

struct WindowState {
    // 16-bit Booleans, -1 true.
    std::int16_t StartPictureMode = 0;
    std::int16_t CaptionButtonsNormal = 0;  // both caption buttons show their normal pictures
    std::int16_t AdPaneFailed = 0;
    std::int16_t ChatAllowed = 0;
    std::int16_t GameStarted = 0;
    std::int16_t NewHandResetDone = 0;
    std::int16_t TableClosed = 0;
    std::int16_t PlayerCount = 0;
    std::int16_t StatusTailArmed = 0;   // the status-after-a-hand work of command 16 may run once
    std::int16_t SeatDrawPending = 0;   // the seat draw and the compass are still to be shown
    std::int16_t HandSheetPending = 0;  // a hand has started and its hand-over has not arrived
    std::int16_t LeaveNoticeArmed = 0;  // the first player-left frame of a hand tells the plug-in
    std::int16_t AutoContinue = 0;      // the table is re-seated at the next ready
    std::int16_t KoupaiShown = 0;       // the two imgKoupai pictures are up
    // The exit dialog's leave is under way; its buttons wait for it to end.
    bool ExitRunning = false;
    std::int16_t KeyPreview = 0;  // the window sees key presses before its controls
    // Per command button: pressed / active, and whether its hover picture is shown.
    std::array<std::int16_t, 9> ButtonFlags{};
    std::array<std::int16_t, 9> ButtonHover{};
    // The warehouse button Bank and the two imgKoupai pictures show their hover pictures (16-bit Booleans).
    std::int16_t BankHover = 0;
    std::array<std::int16_t, 2> KoupaiHover{};

    // The page of the small browser pane, from the login reply, and the one the re-seating banner shows.
    QString AdPage;
    QString ShuffleAdPage;

    // The lobby's login key, held only from reading the command line until the login frame is built. A
    // secret: never logged, shown or written.
    QString LoginKey;
};

}  // namespace tovrak
