// The sound settings dialog VosSet: a small tool window of the table window with a toggle for each of the
// background music, the system sounds, the function sounds and the voice set, and OK and Cancel.
#pragma once

#include <QPointer>
#include <QSize>
#include <array>

#include "platform/Sprites.h"

class QWidget;

namespace tovrak {

class Client;

// Sizes are pixels at either screen size: the dialog is not scaled with the table. The form loads on first
// use (any entry below) and from then on is only shown and hidden until the program ends. A toggle acts at
// once and always shows what its next click does; Cancel undoes the rows clicked an odd number of times
// since the dialog last closed.
class VosSet {
    // First, so the controls below can be made on it.
    SpriteLayer form_;

public:
    // The window is owned by `owner` (the table window; null for none) and lies above it.
    VosSet(Client& c, QWidget* owner);
    ~VosSet();
    VosSet(const VosSet&) = delete;
    VosSet& operator=(const VosSet&) = delete;

    // --- The show and hide entry of the settings button
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    // The window's outer size (with its caption and frame) and its place on the screen, in pixels.
    QSize FrameSize();
    void Move(int left, int top);

    // --- The form's events
    // The toggle of row index (0 music, 1 system sounds, 2 function sounds, 3 voice set).
    void Command2_Click(int index);
    // OK (0) or Cancel (1): the dialog hides.
    void Command1_Click(int index);

    // The form's surface, 222 x 329, and its controls.
    SpriteLayer& Form() { return form_; }
    SpriteArray& Image1;
    SpriteArray& Command2;
    SpriteArray& Command1;
    // Per row: clicked an odd number of times since the dialog last closed.
    std::array<bool, 4> ChangedOptions{};

    // The window that shows the form; null until the form has loaded.
    QWidget* Window() const { return window_; }

private:
    void Form_Load();
    void EnsureLoaded();
    // Row i's toggle shows dialog button picture `entry` of DialogButtonImageIds.
    void ShowToggle(int row, int entry);
    void ShowSwitch(int row, bool on);
    void ShowVoiceSet();

    Client& c_;
    QWidget* owner_;
    bool loaded_ = false;
    bool visible_ = false;
    QPointer<QWidget> window_;
};

}  // namespace tovrak
