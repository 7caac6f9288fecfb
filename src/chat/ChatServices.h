// The chat subsystem as the rest of the client uses it: the word filter, the chat log window `Talk`, the
// quick-phrase window's two lists and the speech bubbles beside the seats.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ListBox.h"

namespace tovrak {

// One speech-bubble window (frmSpeakBox): tagged with its seat digit followed by "speak".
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
    // `List1` (1, the phrases) or `List2` (2, the voice phrases) of the quick-phrase window `huifu`.
    virtual ListBox& PhraseList(int list) = 0;
    // Opens the bubble window of relative seat 1 to 3 unless it is open.
    virtual void CreateSpeakBox(int seat) = 0;
    // The first open bubble window with this tag, or none.
    virtual SpeakBox* FindSpeakBox(const QString& tag) = 0;

    // The bubble windows that are open (every window captioned "speakbox"), in the order they opened.
    virtual std::vector<SpeakBox*> OpenSpeakBoxes() { return {}; }
    virtual void UnloadSpeakBox(SpeakBox& box) {}
    // The window's opacity, 0 (invisible) to 255.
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
    void CreateSpeakBox(int) override {}
    SpeakBox* FindSpeakBox(const QString&) override { return nullptr; }

    PlainListBox talk, phrases1, phrases2;
    bool talkVisible = false;
};

}  // namespace tovrak
