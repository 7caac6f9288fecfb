// The chat services the program runs with: the word filter, the chat log's lines and whether it is shown,
// the two quick-phrase lists (loaded from "chat.ini" on first use), their selection and the phrase window's
// state.
#pragma once

#include "chat/ChatServices.h"

namespace tovrak {

class GameChatServices final : public ChatServices {
public:
    explicit GameChatServices(QString programFolder) : programFolder_(std::move(programFolder)) {}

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
    void CreateSpeakBox(int) override {}
    SpeakBox* FindSpeakBox(const QString&) override { return nullptr; }

private:
    QString programFolder_;
    PlainListBox talk_;
    bool talkVisible_ = false;
    bool phrasesLoaded_ = false;
    PlainListBox phrases1_, phrases2_;
    int selected1_ = -1, selected2_ = -1;
    bool huifuVisible_ = false;
    int huifuList_ = 1;
};

}  // namespace tovrak
