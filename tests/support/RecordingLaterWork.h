// Recording stand-ins for the subsystems the scheduler and the dispatcher call through interfaces: leaving
// the table and the reconnect form, the table actions and the score sheet, the watched table, the time-out
// plays, the input handlers and the props procedures.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "client/AutoPlay.h"
#include "client/LinkServices.h"
#include "client/ObserverServices.h"
#include "client/PropsServices.h"
#include "client/TableActions.h"
#include "client/TableInput.h"
#include "props/PluginPropsServices.h"

namespace tovrak::test {

// Every call of every stand-in, in order, as one line each ("TimeoutPlay", "Tou_Click 2", ...).
struct CallLog {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    int Count(const std::string& line) const {
        int n = 0;
        // Compares whole lines, arguments included: after "Tou_Click 2" is logged,
        // Count("Tou_Click") is 0 and Count("Tou_Click 2") is 1.
        for (const std::string& l : lines) n += l == line;
        return n;
    }
};

// Logs and leaves the client alone, so a test sees that leaving was asked for while the table's
// state stays as it was.
class RecordingLinkServices final : public LinkServices {
public:
    explicit RecordingLinkServices(CallLog& log) : log_(log) {}
    void SendLeave(Client&) override { log_.Add("SendLeave"); }
    void LeaveTable(Client&) override { log_.Add("LeaveTable"); }
    void LoadReconnectForm(Client&) override { log_.Add("LoadReconnectForm"); }

private:
    CallLog& log_;
};

// A delivery of tiles as one line: the seat's wind bit, the count and the four words in hex, e.g.
// "8 4 41 42 43 44".
inline std::string DeliveryText(std::uint8_t seat, std::uint8_t count,
                                const std::array<std::int16_t, 4>& tiles) {
    // Large enough: two numbers of up to three digits, four words of up to four hex digits, five
    // spaces and the terminator take 28 bytes at most.
    char text[64];
    // Seat and count print in decimal, the tiles in hex. The mask drops the sign bits that
    // widening to int adds, so a tile of -1 reads ffff and not ffffffff.
    std::snprintf(text, sizeof text, "%d %d %x %x %x %x", seat, count, tiles[0] & 0xFFFF, tiles[1] & 0xFFFF,
                  tiles[2] & 0xFFFF, tiles[3] & 0xFFFF);
    return text;
}

// Numbers as one line of hexadecimal words, e.g. "8 41 42 43".
template <typename... Words>
std::string HexWords(Words... words) {
    std::string text;
    // Widening to int lets arguments of different types share one list. At least one argument is
    // needed, since an empty list does not compile here.
    for (int w : {static_cast<int>(words)...}) {
        char part[16];
        // The space goes in front of each number but the first, so the line has none at either
        // end. The mask keeps 16 bits: 8 and -1 give "8 ffff".
        std::snprintf(part, sizeof part, text.empty() ? "%x" : " %x", w & 0xFFFF);
        text += part;
    }
    return text;
}

// The arrays and the extra word arrive by non-const reference but are only read here, so the
// caller finds them as it passed them.
class RecordingTableActions final : public TableActions {
public:
    explicit RecordingTableActions(CallLog& log) : log_(log) {}
    void ReceiveTiles(Client&, std::uint8_t seat, std::uint8_t count,
                      std::array<std::int16_t, 4>& tiles) override {
        // Seat and count are decimal in this line, unlike the hex of ShowAction: a count of 10
        // reads 10 here and would read a there.
        log_.Add("ReceiveTiles " + DeliveryText(seat, count, tiles));
    }
    void ShowScoreSheet(Client&) override { log_.Add("ShowScoreSheet"); }
    // "ShowAction action seat t0 t1 t2 extra", in hex.
    void ShowAction(Client&, std::int16_t action, std::uint8_t seat, std::array<std::int16_t, 3>& tiles,
                    std::int16_t& extra) override {
        log_.Add("ShowAction " + HexWords(action, seat, tiles[0], tiles[1], tiles[2], extra));
    }
    // "RevealHand seat w0 w1 w2 w3", in hex.
    void RevealHand(Client&, std::uint8_t seat, std::array<std::int16_t, 4>& words,
                    void (*)(Client&)) override {
        log_.Add("RevealHand " + HexWords(seat, words[0], words[1], words[2], words[3]));
    }
    // "OnFlowerReplacement wind flower replacement", in hex.
    void OnFlowerReplacement(Client&, std::uint8_t wind, std::uint8_t flower,
                             std::uint8_t replacement) override {
        log_.Add("OnFlowerReplacement " + HexWords(wind, flower, replacement));
    }

private:
    CallLog& log_;
};

// Its line names differ from those of RecordingTableActions, so both can share one log: the same
// delivery reads "ReceiveWatchedTiles 8 4 41 42 43 44" here and "ReceiveTiles 8 4 41 42 43 44"
// there.
class RecordingObserverServices final : public ObserverServices {
public:
    explicit RecordingObserverServices(CallLog& log) : log_(log) {}
    void ShowWatchedDiscard(Client&, std::uint8_t seat, std::int16_t tile, std::int16_t image) override {
        log_.Add("ShowWatchedDiscard " + HexWords(seat, tile, image));
    }
    void ReceiveWatchedTiles(Client&, std::uint8_t seat, std::uint8_t count,
                             std::array<std::int16_t, 4>& tiles) override {
        log_.Add("ReceiveWatchedTiles " + DeliveryText(seat, count, tiles));
    }
    void ShowWatchedAction(Client&, std::int16_t action, std::uint8_t seat,
                           std::array<std::int16_t, 3>& tiles) override {
        log_.Add("ShowWatchedAction " + HexWords(action, seat, tiles[0], tiles[1], tiles[2]));
    }
    void LoadWatchedTable(Client&) override { log_.Add("LoadWatchedTable"); }

private:
    CallLog& log_;
};

// Makes no play, so the hand is the same before and after a time-out and a test can count the
// calls alone.
class RecordingAutoPlay final : public AutoPlay {
public:
    explicit RecordingAutoPlay(CallLog& log) : log_(log) {}
    void TimeoutPlay(Client&) override { log_.Add("TimeoutPlay"); }
    void AutoPlayStep(Client&) override { log_.Add("AutoPlayStep"); }

private:
    CallLog& log_;
};

class RecordingTableInput final : public TableInput {
public:
    explicit RecordingTableInput(CallLog& log) : log_(log) {}
    void Pic1_KeyDown(Client&, std::int16_t key, std::int16_t shift) override {
        // Both numbers are decimal and keep their sign: key 13 with shift 0 reads "Pic1_KeyDown 13
        // 0".
        log_.Add("Pic1_KeyDown " + std::to_string(key) + " " + std::to_string(shift));
    }
    void Tou_Click(Client&, std::int16_t index) override { log_.Add("Tou_Click " + std::to_string(index)); }
    void Tou_MouseMove(Client&, std::int16_t index, std::int16_t, std::int16_t, float, float) override {
        // The other four arguments are dropped, so moves over one index at different places give
        // equal lines, which Count adds up.
        log_.Add("Tou_MouseMove " + std::to_string(index));
    }

private:
    CallLog& log_;
};

// PropsShutdown and InitProps are logged and then passed on to a PluginPropsServices, so their
// work on the client is done; the other calls leave a line and do nothing more.
class RecordingPropsServices final : public PropsServices {
public:
    explicit RecordingPropsServices(CallLog& log) : log_(log) {}
    void PropsShutdown(Client& c, std::int16_t& flag) override {
        // Logged before the call goes on, because flag is a reference the callee may change; the
        // line holds the value the caller passed in.
        log_.Add("PropsShutdown " + std::to_string(flag));
        plain_.PropsShutdown(c, flag);
    }
    void AddSystemMessage(Client&, const QString& text) override {
        log_.Add("AddSystemMessage " + text.toStdString());
    }
    void ShowFloatingText(Client&, const QString& text, const std::vector<double>& rect,
                          const std::vector<std::int32_t>& style) override {
        // Only the lengths of rect and style are logged: four rect numbers and two style numbers
        // end the line in "4 2".
        log_.Add("ShowFloatingText " + text.toStdString() + " " + std::to_string(rect.size()) + " " +
                 std::to_string(style.size()));
    }
    void StartBoxChoice(Client&) override { log_.Add("StartBoxChoice"); }
    // The index comes by reference but is left unchanged, so a caller that reads it afterwards
    // gets its own value back.
    void OpenBoxes(Client&, std::int16_t& index) override { log_.Add("OpenBoxes " + std::to_string(index)); }
    void AnimateBox(Client&, std::int16_t box, bool toCentre, std::int16_t seat) override {
        // The bool prints as 1 or 0: box 3 towards the centre for seat 2 reads "AnimateBox 3 1 2".
        log_.Add("AnimateBox " + std::to_string(box) + " " + std::to_string(toCentre) + " " +
                 std::to_string(seat));
    }
    void RoundEndBoard(Client&) override { log_.Add("RoundEndBoard"); }
    void HideBoxes(Client&) override { log_.Add("HideBoxes"); }
    void InitProps(Client& c) override {
        log_.Add("InitProps");
        plain_.InitProps(c);
    }

private:
    CallLog& log_;
    PluginPropsServices plain_;
};

}  // namespace tovrak::test
