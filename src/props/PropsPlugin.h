// The props plug-in as the client calls it: the members, their arguments and the results the client uses.
// The props subsystem loads it; every call is made only while PropsState > 0.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/ServerFrame.h"

namespace tovrak {

// One command the plug-in hands the table client through GetSendBuff. The plug-in sizes the arrays itself,
// so the client checks their sizes before it uses them.
struct PropsMail {
    QString Picture;                  // MailPicture
    QString Text;                     // MailText
    std::vector<std::uint8_t> Frame;  // MailFrame: a whole frame to queue when it has 272 bytes
    std::int16_t Type = -1;           // MailType: 0 to 5, -1 before the plug-in fills it
    std::vector<double> Rect;         // MailRect: left, top, width, height of the floating text
    std::vector<std::int32_t> Style;  // MailStyle: the floating text's timer interval and repeat count
};

// Kinds of rec_state.
namespace PropsStateKind {
inline constexpr std::int16_t FunctionSounds = 1;  // -1 the player switched them on, 0 off
inline constexpr std::int16_t SeatPresent = 2;     // with a relative seat 1 to 3
inline constexpr std::int16_t Connection = 3;      // -1 connected or reconnected, 0 lost
}  // namespace PropsStateKind

class PropsPlugin {
public:
    virtual ~PropsPlugin() = default;
    // A whole received frame of the plug-in's own traffic; the plug-in may read and change it.
    virtual void Rec_MSG(ServerFrame& frame) = 0;
    // The table window was restored.
    virtual void FixBuffPos() {}
    // The plug-in shuts down: 0 when the table is left, 1 when the program ends.
    virtual void InitExit(std::int16_t& flag) {}

    // A state change: the connection (kind 3), a seat's player present (kind 2, with the seat), or the
    // function sounds switched (kind 1).
    virtual void rec_state(std::int16_t kind, std::int16_t state, std::optional<std::int16_t> seat) {}
    // How many commands the plug-in has queued for the client.
    virtual std::int16_t CheckSendBuff() { return 0; }
    // Hands out the next queued command.
    virtual void GetSendBuff(QString& picture, QString& text, std::vector<std::uint8_t>& frame,
                             std::int16_t& type, std::vector<double>& rect,
                             std::vector<std::int32_t>& style) {}
    // 1 when the hand's score data are ready; the three arrays are filled then.
    virtual std::int16_t GetScoreInfo(std::array<QString, 4>& texts, std::array<double, 4>& bonus,
                                      std::array<std::array<QString, 4>, 2>& records) {
        return 0;
    }
    // The hand is over: the plug-in prepares its part of the score sheet.
    virtual void InitShowEnd() {}
    // The next round's display: 0 after the sheet, -1 when the boxes are hidden.
    virtual void InitShowNext(std::int16_t on) {}
    // A press of F1 to F6 (key codes 112 to 117).
    virtual void SetKeyDown(std::int16_t key) {}
    // The props warehouse: 0 opens it; 2 when another window of the table opens or closes.
    virtual void setbankstate(std::int16_t state) {}
    // The plug-in forgets the player of relative seat 1 to 3.
    virtual void ClearUser(std::int16_t seat) {}
    // The player leaves by the exit dialog: whether the props bought at this table are kept.
    virtual void UpdataMyProp(bool keep) {}
    // The table's players changed: the plug-in loads its set-up file again.
    virtual void Ainit(const QString& file) {}
    // Registers a seat's player: nickname, account name, wind bit, relative seat, credit flag (16-bit
    // Boolean), sex, title and avatar code. False: the plug-in refuses the seat.
    virtual bool SetUserinfo(const QString& nickname, const QByteArray& account, std::int16_t wind,
                             std::int16_t seat, std::int16_t credit, std::uint8_t sex, const QString& title,
                             const QString& face) {
        return true;
    }
};

}  // namespace tovrak
