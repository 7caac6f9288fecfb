// The table window's props controls: the warehouse button Bank, the treasure-box images ImgProp, the timer
// TimerProp of the floating text and the box animation, and the video hover area Proponeself.
#pragma once

namespace tovrak {

class Client;

// The warehouse button opens the player's props warehouse in the plug-in, while it runs.
void Bank_Click(Client& c);

// A click on box image `index`: with boxes available, the round's first click opens that box; otherwise the
// box images go (the added ones unloaded, element 0 hidden). An index that is no box image does nothing.
void ImgProp_Click(Client& c, int index);

// One TimerProp event: the floating text's count (paused while boxes open), or a step of the box
// animation, whose last step shows the final prizes, flies the boxes to their seats and shows the sheet.
void TimerProp_Timer(Client& c);

// The pointer at (x, y) inside Proponeself: the one video request of the run, while the plug-in runs.
void Proponeself_MouseMove(Client& c, int button, int shift, float x, float y);

// Connects TimerProp and the mouse events of Bank, ImgProp and Proponeself, each run as an entry point.
void InstallPropsControlEvents(Client& c);

}  // namespace tovrak
