// A chat line from the server on its way to the player: the sender's quick-phrase bubble, the own nickname
// shown as "你", the word filter, the chat log, the two-line message box and the chat button's blink.
#include "chat/ReceivedChat.h"

#include <QDebug>
#include <exception>

#include "chat/ChatLog.h"
#include "client/ChatServices.h"
#include "client/Client.h"
#include "client/WindowServices.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

constexpr int LogWrapColumns = 46;
constexpr int MessageBoxChars = 45;

// The bubble's look: opacity, fade-in and fade-out steps, and how long it stays.
constexpr int BubbleAlpha = 210;
constexpr int BubbleFadeIn = 8;
constexpr int BubbleFadeOut = 4;
constexpr int BubbleHoldMs = 2000;

// Entry index (0-based) of quick-phrase list 1 or 2, or an empty text when the list has no such entry.
QString QuickPhrase(ChatServices& chat, int list, int index) {
    ListBox& phrases = chat.PhraseList(list);
    if (index < 0 || index >= phrases.ListCount()) return {};
    return phrases.List(index);
}

void ShowPhraseBubble(Client& client, int seat, const QString& phrase) {
    client.chat->CreateSpeakBox(seat);
    SpeakBox* box = client.chat->FindSpeakBox(seat);
    if (!box) return;
    box->SetVisible(true);
    box->showMe(seat, phrase, BubbleAlpha, BubbleFadeIn, BubbleFadeOut, BubbleHoldMs);
}

void ShowLine(Client& client, const ReceivedChatLine& line) {
    LinkState& link = client.link;
    QString text = line.text;

    const std::uint8_t ownWind = client.table.Own().Wind;
    const int seat = RelativeSeat(ownWind, line.senderWind);

    if (ownWind != 0 && seat != OwnSeat && (line.phraseList == 1 || line.phraseList == 2)) {
        const QString phrase = QuickPhrase(*client.chat, line.phraseList, line.phraseNumber - 1);
        if (!phrase.isEmpty() && !client.window->Minimized()) ShowPhraseBubble(client, seat, phrase);
    }

    // Before the own profile has come there is no nickname, and "()" must not turn into "你".
    const QString& nickname = link.PlayerInfo[OwnSeat].Nickname;
    if (!nickname.isEmpty()) {
        text.replace(QStringLiteral("(") + nickname + QStringLiteral(")"), QStringLiteral("你"));
    }

    // A leading "(name)" runs straight into the rest of the line.
    if (text.startsWith(QLatin1Char('('))) {
        const qsizetype close = text.indexOf(QLatin1Char(')'));
        if (close > 0) text = text.mid(1, close - 1) + text.mid(close + 1);
    }

    text = client.chat->FilterChat(text);

    AddToChatLog(client.chat->TalkList(), text, LogWrapColumns);

    AddMessageBoxLine(*client.window, text.left(MessageBoxChars));

    if (seat != OwnSeat) link.ChatBlinkCount = 8;
}

}  // namespace

void AddMessageBoxLine(WindowServices& window, const QString& text) {
    ListBox& line0 = window.Sysmsg(0);
    ListBox& line1 = window.Sysmsg(1);
    const auto setLine = [](ListBox& line, const QString& t) {
        line.Clear();
        line.AddItem(t);
    };
    if (!line1.List(0).isEmpty()) {
        setLine(line0, line1.List(0));
        setLine(line1, text);
    } else if (!line0.List(0).isEmpty()) {
        setLine(line1, text);
    } else {
        setLine(line0, text);
    }
}

void ShowReceivedChat(Client& client, const ReceivedChatLine& line) {
    try {
        ShowLine(client, line);
    } catch (const std::exception& e) {
        // Not reported to the player; the frame still counts as read.
        qWarning("tovrak: chat line not shown: %s", e.what());
    }
}

void ReceiveChat(Client& client, const ChatReport& chat) {
    if (chat.pluginTraffic) return client.props.HandFrame(chat.traffic.frame);
    ShowReceivedChat(client, chat.line);
}

}  // namespace tovrak
