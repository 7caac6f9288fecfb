// The chat services the program runs with: the word filter, the chat log's lines and whether it is shown,
// and the two quick-phrase lists, loaded from "chat.ini" on first use.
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
    void CreateSpeakBox(int) override {}
    SpeakBox* FindSpeakBox(const QString&) override { return nullptr; }

private:
    QString programFolder_;
    PlainListBox talk_;
    bool talkVisible_ = false;
    bool phrasesLoaded_ = false;
    PlainListBox phrases1_, phrases2_;
};

}  // namespace tovrak
