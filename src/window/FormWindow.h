// What start-up, resizing and unloading do to the table window itself, beyond its controls: its place and
// size in twips, the skin frame, showing, the caption, the layer and the focus. The table window implements
// it; tests use a recording one.
#pragma once

#include <QString>

namespace tovrak {

class FormWindow {
public:
    virtual ~FormWindow() = default;

    // The window's place and size in twips (15 to a pixel).
    virtual void SetFormGeometry(int left, int top, int width, int height) = 0;
    // Paints the window frame from the skin picture for the window's current size and places the caption
    // controls.
    virtual void PaintSkinFrame() = 0;

    // Shows the window; the first show raises the resize handling.
    virtual void Show() = 0;
    virtual QString Caption() const = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual bool Minimized() const = 0;
    // Onto the topmost layer and at once back to the normal one, which brings the window to the front.
    virtual void BringToFront() = 0;
    // The chat box Chat gets the focus.
    virtual void FocusChat() = 0;
    // Unloads the other windows (exit, other-player-left, reconnect, speech bubble, results, quick phrases,
    // player card, score, chat log, sound settings, rules), then the table window itself.
    virtual void UnloadWindows() = 0;
};

}  // namespace tovrak
