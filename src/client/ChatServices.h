// The chat subsystem as the rest of the client uses it: the word filter, the chat log window `Talk`, the
// quick-phrase window's two lists and the speech bubbles beside the seats.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ListBox.h"

namespace tovrak {

// The table window's place on the screen and its table picture Pic1 in it, in twips.
struct ChatWindowFrame {
    int formLeft = 0, formTop = 0, formWidth = 0, formHeight = 0;
    int pic1Left = 0, pic1Top = 0, pic1Width = 0, pic1Height = 0;
};

// One speech-bubble window (frmSpeakBox): caption "speakbox", tagged "speak" followed by its relative seat.
class SpeakBox {
public:
    virtual ~SpeakBox() = default;
    virtual QString Tag() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Places the bubble beside its seat, sets the text and fades it in, holds it, fades it out.
    virtual void showMe(int seat, const QString& text, int alpha, int fadeInStep, int fadeOutStep,
                        int holdMs) = 0;
    // Switches the fade timer `tmrFadeIn` on or off.
    virtual void SetFadeInEnabled(bool on) {}
};

class ChatServices {
public:
    virtual ~ChatServices() = default;
    // The line with every banned word removed.
    virtual QString FilterChat(const QString& text) = 0;
    // `Text1` of the chat log window `Talk`.
    virtual ListBox& TalkList() = 0;
    // Whether the chat log window `Talk` is shown.
    virtual bool TalkVisible() const { return false; }
    virtual void SetTalkVisible(bool) {}
    // Where the table window and its table picture are now, for placing the chat windows.
    virtual ChatWindowFrame TableFrame() const { return {}; }
    // Moves `Talk` to a screen position in twips and makes it top-most (its size unchanged).
    virtual void PlaceTalk(int left, int top) {}
    // `List1` (1, the phrases) or `List2` (2, the voice phrases) of the quick-phrase window `huifu`.
    virtual ListBox& PhraseList(int list) = 0;
    // The selected item of a phrase list, -1 for none.
    virtual int PhraseListIndex(int list) const { return -1; }
    // Whether the quick-phrase window `huifu` is shown, and which of its lists (1 or 2) it shows.
    virtual bool HuifuVisible() const { return false; }
    virtual int HuifuShownList() const { return 1; }
    // Shows `list` and hides the other one.
    virtual void ShowPhraseList(int list) {}
    virtual void SetHuifuVisible(bool) {}
    // Moves `huifu` to a screen position in twips and makes it top-most, owned by the table window.
    virtual void PlaceHuifu(int left, int top) {}
    // Opens the bubble window of a relative seat unless it is open.
    virtual void CreateSpeakBox(int seat) = 0;
    // The first open bubble window of a relative seat (tagged "speak" & seat), or none.
    virtual SpeakBox* FindSpeakBox(int seat) = 0;

    // The bubble windows that are open (every window captioned "speakbox"), in the order they opened.
    virtual std::vector<SpeakBox*> OpenSpeakBoxes() { return {}; }
    virtual void UnloadSpeakBox(SpeakBox& box) {}
    // The window's opacity, 0 (invisible) to 255; any other value changes nothing.
    virtual void SetWindowAlpha(SpeakBox& box, int alpha) {}
    // Puts the window on the topmost layer or takes it off.
    virtual void SetTopMost(SpeakBox& box, bool on) {}
};

// The least chat: no banned words, no phrases, no bubble windows; the log is kept in a plain list.
class PlainChatServices final : public ChatServices {
public:
    QString FilterChat(const QString& text) override { return text; }
    ListBox& TalkList() override { return talk; }
    bool TalkVisible() const override { return talkVisible; }
    void SetTalkVisible(bool on) override { talkVisible = on; }
    ListBox& PhraseList(int list) override { return list == 2 ? phrases2 : phrases1; }
    bool HuifuVisible() const override { return huifuVisible; }
    int HuifuShownList() const override { return huifuList; }
    void ShowPhraseList(int list) override { huifuList = list; }
    void SetHuifuVisible(bool on) override { huifuVisible = on; }
    void CreateSpeakBox(int) override {}
    SpeakBox* FindSpeakBox(int) override { return nullptr; }

    PlainListBox talk, phrases1, phrases2;
    bool talkVisible = false;
    bool huifuVisible = false;
    int huifuList = 1;
};

}  // namespace tovrak
