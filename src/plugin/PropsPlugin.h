// The props plug-in as the client calls it: the members, their arguments and the results the client uses.
// The props subsystem loads it; every call is made only while PropsState > 0.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/ServerFrame.h"

class QWidget;

namespace tovrak {

// The interface's version. A library built for another version is not loaded: the members and their
// arguments differ.
inline constexpr int PropsPluginVersion = 1;

// One command the plug-in hands the table client through GetSendBuff. The plug-in sizes the arrays itself,
// so the client checks their sizes before it uses them.
struct PropsMail {
    QString Picture;                  // MailPicture
    QString Text;                     // MailText
    std::vector<std::uint8_t> Frame;  // MailFrame: a whole frame to queue when it has 272 bytes
    std::int16_t Type = -1;           // MailType: 0 to 5, -1 before the plug-in fills it
    std::vector<double> Rect;         // MailRect: width, height, left, top of the floating text
    // MailStyle: the floating text's timer interval (ms), timer events it stays, font size, colour (BGR)
    // and alignment (0 left, 1 right, 2 centred).
    std::vector<std::int32_t> Style;
};

// Kinds of rec_state.
namespace PropsStateKind {
inline constexpr std::int16_t FunctionSounds = 1;  // -1 the player switched them on, 0 off
inline constexpr std::int16_t SeatPresent = 2;     // with a relative seat 1 to 3
inline constexpr std::int16_t Connection = 3;      // -1 connected or reconnected, 0 lost
}  // namespace PropsStateKind

// The treasure-box layout GetBaoInfo fills, in the table window's units. The arrays are fixed-size, so
// nothing the plug-in returns can index past them.
struct PropsBoxLayout {
    // Left (0) and top (1) of the 15 box images; boxes 0-4, 5-9 and 10-14 are three rows of five.
    std::array<std::array<std::int32_t, 2>, 15> BoxPositions{};
    std::array<std::int32_t, 2> BoxCentre{};  // where boxes open
    // Left (0) and top (1) to which an opened box flies, by relative seat.
    std::array<std::array<std::int32_t, 2>, 4> SeatTargets{};
    std::array<std::int32_t, 2> PromptPosition{};  // horizontal centre and top of the prompt label
    std::array<std::int16_t, 2> BoxTiming{};       // the opening animation's interval (ms) and steps
    QImage ClosedBoxPicture;                       // null: drawn as an empty image
    std::array<std::int32_t, 2> BoxSize{};
    QImage OpenedBoxPicture;
    std::array<std::int32_t, 2> OpenedBoxSize{};
};

class PropsPlugin {
public:
    virtual ~PropsPlugin() = default;
    // Starts the plug-in for the player: user and key from the command line, "DLL", the table window,
    // "dozIVo", the plug-in itself, the scale code (1 full size, 2 small screen) and the start number.
    // False: props stay off.
    virtual bool Initdll(const QString& user, const QString& key, const QString& kind, QWidget* window,
                         const QString& name, PropsPlugin* self, std::int16_t scale, std::int16_t start) {
        return false;
    }
    // Fills the treasure-box layout. True: boxes are available.
    virtual bool GetBaoInfo(PropsBoxLayout& layout) { return false; }
    // The hand is over: the plug-in prepares its part of the score sheet.
    virtual void InitShowEnd() {}
    // The plug-in's settings file ("dozIVo.xml"), loaded again when the table's players change.
    virtual void Ainit(const QString& file) {}
    // The box animation (kind 1): on while the boxes open, off when their animation ends.
    virtual void ShowGif(std::int16_t kind, bool on) {}
    // The props warehouse: 0 opens it (the bank button); 2 when another window of the table opens or closes.
    virtual void setbankstate(std::int16_t state) {}
    // The player's video (0, True, 0). True: shown.
    virtual bool ShowDNVideo(std::int16_t a, bool on, std::int16_t b) { return false; }
    // The player leaves by the exit dialog: whether the props bought at this table are kept.
    virtual void UpdataMyProp(bool keep) {}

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
    // The next round's display: 0 after the sheet, -1 when the boxes are hidden.
    virtual void InitShowNext(std::int16_t on) {}
    // A press of F1 to F6 (key codes 112 to 117).
    virtual void SetKeyDown(std::int16_t key) {}
    // The plug-in forgets the player of relative seat 1 to 3.
    virtual void ClearUser(std::int16_t seat) {}
    // Registers a seat's player: nickname, account name, wind bit, relative seat, credit flag (16-bit
    // Boolean), sex, title and avatar code. False: the plug-in refuses the seat.
    virtual bool SetUserinfo(const QString& nickname, const QByteArray& account, std::int16_t wind,
                             std::int16_t seat, std::int16_t credit, std::uint8_t sex, const QString& title,
                             const QString& face) {
        return true;
    }
};

// What a plug-in library exports, with C linkage: the interface version it was built for, a function that
// creates its object and one that destroys it (the object is freed by the library that made it).
namespace PropsLibrarySymbols {
inline constexpr const char* Version = "tovrak_props_version";
inline constexpr const char* Create = "tovrak_props_create";
inline constexpr const char* Destroy = "tovrak_props_destroy";
}  // namespace PropsLibrarySymbols
using PropsVersionFn = int (*)();
using PropsCreateFn = PropsPlugin* (*)();
using PropsDestroyFn = void (*)(PropsPlugin*);

}  // namespace tovrak
