// The one-line chat box `Chat` at the foot of the table, as the chat input sees it: its text, the caret and
// the focus. The window adapts its line edit to it; the plain box keeps them in members.
#pragma once

#include <QString>

namespace tovrak {

class ChatBox {
public:
    virtual ~ChatBox() = default;
    virtual QString Text() const = 0;
    // Setting the text runs the box's change handler, as typing does.
    virtual void SetText(const QString& text) = 0;
    // The caret position `SelStart`, in characters from the start.
    virtual int SelStart() const = 0;
    virtual void SetSelStart(int position) = 0;
    virtual void SetFocus() = 0;
};

// A chat box without a window.
class PlainChatBox final : public ChatBox {
public:
    QString Text() const override { return text; }
    void SetText(const QString& t) override {
        text = t.left(MaxLength);
        selStart = static_cast<int>(text.size());
    }
    int SelStart() const override { return selStart; }
    void SetSelStart(int position) override { selStart = position; }
    void SetFocus() override { ++focused; }

    static constexpr int MaxLength = 100;
    QString text;
    int selStart = 0;
    int focused = 0;
};

}  // namespace tovrak
