// The chat windows the player sees: the chat log `Talk` (caption "聊天", the list `Text1`, a close label) and
// the quick-phrase window `huifu` (`List1`, `List2`, a close label), each made on first use and then only
// hidden and shown; the speech bubbles as shaped windows on the screen; and the table's chat box as the chat
// input reads it, with its keys, changes and focus.
#pragma once

#include <QPointer>
#include <memory>

#include "chat/SpeakBoxes.h"
#include "client/ChatBox.h"
#include "client/ChatServices.h"
#include "platform/ListBox.h"

class QLineEdit;
class QListWidget;
class QWidget;

namespace tovrak {

class Client;

class ChatWindows final : public ChatServices {
public:
    // owner: the table window, which owns both windows and whose place they open over.
    ChatWindows(Client& c, QWidget& owner);
    ~ChatWindows() override;

    QString FilterChat(const QString& text) override;
    ListBox& TalkList() override;
    bool TalkVisible() const override;
    void SetTalkVisible(bool on) override;
    ChatWindowFrame TableFrame() const override;
    void PlaceTalk(int left, int top) override;
    ListBox& PhraseList(int list) override;
    int PhraseListIndex(int list) const override;
    bool HuifuVisible() const override;
    int HuifuShownList() const override;
    void ShowPhraseList(int list) override;
    void SetHuifuVisible(bool on) override;
    void PlaceHuifu(int left, int top) override;
    void CreateSpeakBox(int seat) override { bubbles_.CreateSpeakBox(seat); }
    SpeakBox* FindSpeakBox(int seat) override { return bubbles_.FindSpeakBox(seat); }
    std::vector<SpeakBox*> OpenSpeakBoxes() override { return bubbles_.OpenSpeakBoxes(); }
    void UnloadSpeakBox(SpeakBox& box) override { bubbles_.UnloadSpeakBox(box); }
    void SetWindowAlpha(SpeakBox& box, int alpha) override { bubbles_.SetWindowAlpha(box, alpha); }
    void SetTopMost(SpeakBox& box, bool on) override { bubbles_.SetTopMost(box, on); }
    SpeakBoxes& Bubbles() { return bubbles_; }

    // The windows, made if they are not yet (for the screenshot tool and tests).
    QWidget& Talk();
    QWidget& Huifu();

private:
    void LoadTalk();
    void LoadHuifu();

    Client& c_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> talk_, huifu_;
    QPointer<QListWidget> text1_, list1_, list2_;
    std::unique_ptr<ListBox> talkBox_, list1Box_, list2Box_;
    SpeakBoxes bubbles_;
};

// The table window's line edit as the chat box; its keys, changes and focus run the chat input's handlers.
class LineEditChatBox final : public ChatBox {
public:
    LineEditChatBox(Client& c, QLineEdit& edit);
    ~LineEditChatBox() override;
    QString Text() const override;
    void SetText(const QString& text) override;
    int SelStart() const override;
    void SetSelStart(int position) override;
    void SetFocus() override;

private:
    QPointer<QLineEdit> edit_;
    std::unique_ptr<class ChatKeyFilter> filter_;
};

// Gives the client the chat windows and the chat box of this table window, and wires the three toggles.
void InstallChatWindows(Client& c, QWidget& owner, QLineEdit& chatBox);

}  // namespace tovrak
