// The nine command buttons AnNiu (what a click does, their pictures and tooltips), the table window's key
// handlers (the away key F1, F1 to F6 for the props plug-in, Esc, Alt and C) and a click on the bare table.
#pragma once

#include <QString>
#include <cstdint>

namespace tovrak {

class Client;

// Key codes as the key handlers and the plug-in carry them.
namespace KeyCode {
inline constexpr std::int16_t Escape = 27;
inline constexpr std::int16_t Alt = 18;
inline constexpr std::int16_t C = 67;
inline constexpr std::int16_t F1 = 112;
inline constexpr std::int16_t F6 = 117;
}  // namespace KeyCode

// The index in ButtonImageIds of command button k's normal or hover picture; the start button shows its
// start pair until the first hand is played, its continue pair after.
int ButtonPictureIndex(const Client& c, int k, bool hover);
// Button k's tooltip.
QString ButtonToolTip(int k);

void AnNiu_Click(Client& c, int index);
void AnNiu_MouseMove(Client& c, int index);

void Form_KeyDown(Client& c, std::int16_t keyCode, std::int16_t shift);
void Chat_KeyDown(Client& c, std::int16_t keyCode, std::int16_t shift);
void Pic1_KeyDown(Client& c, std::int16_t keyCode, std::int16_t shift);
void Sysmsg_KeyDown(Client& c, int index, std::int16_t keyCode, std::int16_t shift);

// A click on the bare table hides the pop-up windows.
void Pic1_Click(Client& c);

// Connects the buttons' clicks and moves and the table's click to the handlers.
void InstallCommandButtonEvents(Client& c);

}  // namespace tovrak
