// What the controls share inside the library: the count of live controls, the background colour from the
// shared setting, the set-up of the two widget controls and the reading of their mouse events.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

class QLabel;
class QMouseEvent;
class QWidget;

namespace pellox {

// The library's application name: the settings store's application and the message boxes' caption.
inline const QString ApplicationTitle = QStringLiteral("Pellox");

// Every Tembo, Sorvel and P2PSocket calls these once each, from its constructor and its destructor.
void AddLiveControl();
void RemoveLiveControl();

// A number written as "&H" and hexadecimal digits or as decimal digits with an optional sign, read up to
// the first character that does not fit; a text with no number reads as 0. Magnitudes saturate far above
// any colour, so an overlong text still reads as too large.
std::int64_t ReadColourNumber(QStringView text);

// The shared setting's background colour as 0x00BBGGRR. Missing, unreadable or not a number: 0 (black).
// Nullopt when the number is one a control cannot take (negative or above 0xFFFFFF).
std::optional<std::uint32_t> BackColourSetting();

// Gives a new Tembo or Sorvel its size (160 x 120 pixels), the background colour of the shared setting,
// mouse tracking (MouseMove comes without a button held), and its caption label, which it returns.
QLabel* SetUpVideoControl(QWidget& control, const QString& caption);

// One mouse event as the controls report it: Button 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl,
// 4 Alt; x and y in twips.
struct MouseArgs {
    std::int16_t button;
    std::int16_t shift;
    float x;
    float y;
};
// The button the event is about (a press or a release).
MouseArgs ButtonEventArgs(const QMouseEvent& event);
// The buttons held during a move.
MouseArgs MoveEventArgs(const QMouseEvent& event);

// The pixels a size in twips takes (twips \ 15); a negative size or one beyond the largest widget throws
// TemboError(InvalidValue).
int PixelsOfTwips(std::int32_t twips, const char* member);

}  // namespace pellox
