// The offscreen platform's window notices kept off standard error. That platform has no window system, and
// Qt's window base warns "This plugin does not support ..." for each window-system call a program or Qt
// itself makes on it: raising a window (Qt raises every tool window it shows), its opacity, its mask, its
// size hints, grabbing the mouse or the keyboard. Offscreen is how the client runs without a display and how
// the tools run, so those lines would greet every such run while saying nothing about the program.
#pragma once

#include <QtGlobal>

namespace tovrak {

// On the offscreen platform, drops those notices and hands every other message to the handler that was in
// place; on any other platform it does nothing. Call once the application object exists. Returns the handler
// it put itself in front of, null when it installed nothing.
QtMessageHandler QuietOffscreenWindowNotices();

}  // namespace tovrak
