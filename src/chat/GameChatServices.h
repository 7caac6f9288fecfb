// The chat services of a client without windows: the word filter, the chat log's lines and whether it is
// shown, the two quick-phrase lists (loaded from "chat.ini" on first use), their selection, the phrase
// window's state, and the speech bubbles with their state but no window on the screen.
#pragma once

#include "chat/SpeakBoxes.h"
#include "client/ChatServices.h"

namespace tovrak {

std::unique_ptr<ShapedWindow> OpenNoWindow();

class GameChatServices final : public ChatServices {
public:
    // The bubbles' windows come from openWindow: none on the screen unless it opens them.
    explicit GameChatServices(Client& c, ShapedWindowFactory openWindow = OpenNoWindow);

    QString FilterChat(const QString& text) override;
    ListBox& TalkList() override { return talk_; }
    bool TalkVisible() const override { return talkVisible_; }
    void SetTalkVisible(bool on) override { talkVisible_ = on; }
    ListBox& PhraseList(int list) override;
    int PhraseListIndex(int list) const override { return list == 2 ? selected2_ : selected1_; }
    // Selects an item of a phrase list (-1 none), as a click on it does.
    void SelectPhrase(int list, int index) { (list == 2 ? selected2_ : selected1_) = index; }
    bool HuifuVisible() const override { return huifuVisible_; }
    int HuifuShownList() const override { return huifuList_; }
    void ShowPhraseList(int list) override { huifuList_ = list; }
    void SetHuifuVisible(bool on) override { huifuVisible_ = on; }
    void CreateSpeakBox(int seat) override { bubbles_.CreateSpeakBox(seat); }
    SpeakBox* FindSpeakBox(int seat) override { return bubbles_.FindSpeakBox(seat); }
    std::vector<SpeakBox*> OpenSpeakBoxes() override { return bubbles_.OpenSpeakBoxes(); }
    void UnloadSpeakBox(SpeakBox& box) override { bubbles_.UnloadSpeakBox(box); }
    void SetWindowAlpha(SpeakBox& box, int alpha) override { bubbles_.SetWindowAlpha(box, alpha); }
    void SetTopMost(SpeakBox& box, bool on) override { bubbles_.SetTopMost(box, on); }
    // The bubbles with their state, for tests.
    SpeakBoxes& Bubbles() { return bubbles_; }

private:
    QString programFolder_;
    PlainListBox talk_;
    bool talkVisible_ = false;
    bool phrasesLoaded_ = false;
    PlainListBox phrases1_, phrases2_;
    int selected1_ = -1, selected2_ = -1;
    bool huifuVisible_ = false;
    int huifuList_ = 1;
    SpeakBoxes bubbles_;
};

}  // namespace tovrak
