// The pop-up windows the command buttons and keys show, hide and place (the results Score and Hero, the
// sound settings, the rules, the exit dialog, the quick phrases, the chat log's place), and the table
// window's own place. The plain form keeps their state in plain fields; the windows that exist fill it.
#pragma once

#include <QRect>
#include <array>
#include <cstdint>

namespace tovrak {

enum class Popup : int { Talk, Huifu, Score, Hero, VosSet, FrmExit, FrmRule, Count };

class PopupWindows {
public:
    virtual ~PopupWindows() = default;
    // The table window MainForm's place and size in twips of the screen.
    virtual QRect FormGeometry() const = 0;
    virtual bool Visible(Popup p) const = 0;
    // Showing is modeless with the table window as owner.
    virtual void SetVisible(Popup p, bool on) = 0;
    // The window's place and size in twips of the screen.
    virtual QRect Geometry(Popup p) const = 0;
    virtual void Move(Popup p, int left, int top) = 0;
    // Onto the topmost layer, size kept.
    virtual void SetTopMost(Popup p) = 0;
    // The exit dialog's warning picture Label2.
    virtual void SetExitWarning(bool shown) = 0;
    // The score window Score lays out the saved sheet of hand `hand`; it stays as it was when none is saved.
    virtual void LoadScoreSheet(int hand) = 0;
};

class PlainPopupWindows final : public PopupWindows {
public:
    QRect FormGeometry() const override { return form; }
    bool Visible(Popup p) const override { return visible[Index(p)]; }
    void SetVisible(Popup p, bool on) override { visible[Index(p)] = on; }
    QRect Geometry(Popup p) const override { return geometry[Index(p)]; }
    void Move(Popup p, int left, int top) override { geometry[Index(p)].moveTo(left, top); }
    void SetTopMost(Popup p) override { topMost[Index(p)] = true; }
    void SetExitWarning(bool shown) override { exitWarning = shown; }
    void LoadScoreSheet(int hand) override { loadedSheet = hand; }

    static std::size_t Index(Popup p) { return static_cast<std::size_t>(p); }

    QRect form;
    std::array<bool, static_cast<std::size_t>(Popup::Count)> visible{};
    std::array<bool, static_cast<std::size_t>(Popup::Count)> topMost{};
    std::array<QRect, static_cast<std::size_t>(Popup::Count)> geometry{};
    bool exitWarning = false;
    int loadedSheet = -1;
};

}  // namespace tovrak
