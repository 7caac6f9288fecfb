// The player writing to the table: typed public and private lines, quick phrases, the flood guard, the chat
// windows' toggles and the Alt-then-C latch.
#include "chat/ChatInput.h"

#include <cmath>

#include "client/ChatBox.h"
#include "client/Client.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "sound/SoundPlayback.h"
#include "sound/SpokenCall.h"
#include "state/ChatInputState.h"

namespace tovrak {

namespace {

// A set flag is exactly -1 and the tests below compare against it, so storing 1 would read as not
// set.
constexpr std::int16_t True16 = -1;
constexpr int LogClearAbove = 100;
constexpr int QuickPhraseVoiceMark = 97;
constexpr int FullVolume = 3000;

const QString& TooFastLine() {
    static const QString line = QStringLiteral("（发送消息太快！）");
    return line;
}

// The seat sent is the own wind, not a relative index. The caller fills in Data; Data[1] is
// written only for a private line.
CommandRecord ChatRecord(const Client& c) {
    CommandRecord r;
    r.Code = CodeOf(Command::ChatLine);
    r.Seat = c.table.Own().Wind;
    return r;
}

const QString& OwnNickname(const Client& c) {
    return c.link.PlayerInfo[0].Nickname;
}

// The brackets must enclose the nickname exactly: ReceivedChat.cpp looks for "(" nickname ")" to
// show the own line as "你说道: hi", and strips the brackets from other senders' lines.
QString PublicLine(const Client& c, const QString& text) {
    return QStringLiteral("(") + OwnNickname(c) + QStringLiteral(")说道: ") + text;
}

// "(" nick ")" and the prefix without its "你": "对" target "说: ", then the text.
QString PrivateLine(const Client& c, const QString& prefix, const QString& text) {
    return QStringLiteral("(") + OwnNickname(c) + QStringLiteral(")") + prefix.mid(1) + text;
}

void ScrollToLast(ListBox& list) {
    if (list.ListCount() > 0) list.SetTopIndex(list.ListCount() - 1);
}

}  // namespace

void SendChatLine(Client& c) {
    ChatInputState& s = c.chatInput;
    CommandRecord record = ChatRecord(c);
    QString& out = c.link.OutgoingChat;
    out = c.chatBox->Text();
    c.chatBox->SetText(QString());
    // Without a private target the prefix is empty, so a box holding only blanks is dropped here
    // too.
    if (out.isEmpty() || out.trimmed() == s.PrivatePrefix) {
        out.clear();
        return;
    }
    // Every string contains the empty string, so without the isEmpty test each public line would
    // go out as private. If the player has edited the prefix away, the line goes out as public.
    if (!s.PrivatePrefix.isEmpty() && out.contains(s.PrivatePrefix)) {
        record.Data[1] = s.PrivateTarget;
        out = PrivateLine(c, s.PrivatePrefix, out.mid(s.PrivatePrefix.size()));
    } else {
        out = PublicLine(c, out);
    }
    // One choice of target serves one line. PrivateTarget keeps its old value, which is harmless
    // because it is read only while a prefix is set.
    s.PrivatePrefix.clear();
    SendCmd(c.link, c.scheduler, record);
}

void Chat_KeyPress(Client& c, int keyAscii) {
    ChatInputState& s = c.chatInput;
    c.rt.random.Seed(static_cast<std::uint32_t>(c.rt.clock.NowMs()));
    ListBox& log = c.chat->TalkList();
    // The bound is tested only on a key: 100 lines stay, 101 are all wiped. Clearing comes first
    // so that a too-fast warning added below survives.
    if (log.ListCount() > LogClearAbove) log.Clear();
    if (keyAscii == KeyEnter && c.modes.ObserverMode == 0) {
        if (c.form.ChatAllowed == True16) {
            // The guard starts even when nothing leaves.
            c.form.ChatAllowed = 0;
            // TimerChat_Timer is what sets ChatAllowed again, so clearing the flag without
            // starting the timer would block the lines that follow.
            c.timers.TimerChat->SetEnabled(true);
            SendChatLine(c);
        } else if (!c.chatBox->Text().isEmpty()) {
            log.AddItem(TooFastLine());
            c.chatBox->SetText(QString());
            ScrollToLast(log);
        }
    }
    if (!s.PrivatePrefix.isEmpty() && keyAscii == KeyBackspace) {
        // The text is saved before the key takes effect, because Chat_Change sees the box already
        // shortened. With "你对Bob说: " (8 characters), a caret at 8 arms the erase, while a caret at
        // 9 deletes only a typed character.
        s.ChatTextBeforeKey = c.chatBox->Text();
        if (c.chatBox->SelStart() <= s.PrivatePrefix.size()) s.PrefixErasePending = True16;
    }
}

// Removes the prefix as a whole by rebuilding the box from the text Chat_KeyPress saved: "你对Bob说:
// hi" becomes "hi", with the caret at 2.
void Chat_Change(Client& c) {
    ChatInputState& s = c.chatInput;
    if (s.PrefixErasePending != True16) return;
    // Disarmed before SetText, whose own change would otherwise run the erase again.
    s.PrefixErasePending = 0;
    // A box shorter than the prefix comes out empty.
    const QString rest = s.ChatTextBeforeKey.mid(s.PrivatePrefix.size());
    s.PrivatePrefix.clear();
    s.PrivateChatRest.clear();
    s.PrivateTarget = 0;
    c.chatBox->SetText(rest);
    c.chatBox->SetSelStart(static_cast<int>(rest.size()));
}

void Chat_GotFocus(ChatInputState& s) {
    s.ChatHasFocus = True16;
}

void Chat_LostFocus(ChatInputState& s) {
    s.ChatHasFocus = 0;
}

void TimerChat_Timer(Client& c) {
    // Switched off at its first tick, so each guard runs the timer once.
    c.timers.TimerChat->SetEnabled(false);
    c.form.ChatAllowed = True16;
}

void ChooseChatTarget(Client& c, int index) {
    if (c.connection.TableActive != True16 || index < 1 || index > 3) return;
    const auto seat = static_cast<std::size_t>(index);
    const QString& nick = c.link.PlayerInfo[seat].Nickname;
    if (nick.isEmpty()) return;
    ChatInputState& s = c.chatInput;
    const QString prefix = QStringLiteral("你对") + nick + QStringLiteral("说: ");
    const QString box = c.chatBox->Text();
    s.PrivateChatRest = box;
    s.PrivateTarget = c.table.Seats[seat].Wind;
    // Must run before PrivatePrefix is replaced: it cuts the old prefix, so choosing Ann after Bob
    // turns "你对Bob说: hi" into "你对Ann说: hi" instead of stacking two prefixes. An empty old prefix
    // cuts nothing.
    if (!box.isEmpty() && s.PrivateChatRest.contains(s.PrivatePrefix))
        s.PrivateChatRest = s.PrivateChatRest.mid(s.PrivatePrefix.size());
    s.PrivatePrefix = prefix;
    const QString text = s.PrivatePrefix + s.PrivateChatRest;
    c.chatBox->SetText(text);
    c.chatBox->SetSelStart(static_cast<int>(c.chatBox->Text().size()));
    c.chatBox->SetFocus();
}

// Each key sets its own flag, so the two may come in either order and Alt need not still be held.
// Any other key clears both.
bool FeedAltCLatch(ChatInputState& s, int keyCode) {
    if (keyCode == KeyCodeAlt) {
        s.AltCKeys[0] = 1;
    } else if (keyCode == KeyCodeC) {
        s.AltCKeys[1] = 1;
    } else {
        s.AltCKeys = {0, 0};
    }
    if (s.AltCKeys[0] == 1 && s.AltCKeys[1] == 1) {
        s.AltCKeys = {0, 0};
        return true;
    }
    return false;
}

void Text1_KeyDown(Client& c, int keyCode) {
    if (FeedAltCLatch(c.chatInput, keyCode)) c.chat->SetTalkVisible(false);
}

void SendQuickPhrase(Client& c, int list) {
    ChatServices& chat = *c.chat;
    ListBox& phrases = chat.PhraseList(list);
    const int index = chat.PhraseListIndex(list);
    // Returns before anything is changed, so a click without a selection leaves the typed text and
    // the private target alone.
    if (phrases.ListCount() == 0 || index < 0 || index >= phrases.ListCount()) return;
    ChatInputState& s = c.chatInput;
    CommandRecord record = ChatRecord(c);
    record.Data[0] = static_cast<std::int16_t>(list);
    record.Data[2] = static_cast<std::int16_t>(list == 2 ? QuickPhraseVoiceMark : 0);
    // Numbered from 1: the receiving ShowLine takes 1 off to find the entry in its own list.
    record.Data[3] = static_cast<std::int16_t>(index + 1);
    const QString phrase = phrases.List(index);
    // The box only decides between private and public. Other text typed in it is not sent and is
    // lost when the box is emptied below.
    if (!s.PrivatePrefix.isEmpty() && c.chatBox->Text().contains(s.PrivatePrefix)) {
        record.Data[1] = s.PrivateTarget;
        c.link.OutgoingChat = PrivateLine(c, s.PrivatePrefix, phrase);
    } else {
        c.link.OutgoingChat = PublicLine(c, phrase);
    }
    c.chatBox->SetText(QString());
    s.PrivatePrefix.clear();
    SendCmd(c.link, c.scheduler, record);
    if (list == 2 && c.sound.SoundOn) {
        PlaySoundFile(
            c.sound, SpokenCallName(c.sound.VoiceFolder, c.link.PlayerInfo[0], PhraseClip(index + 1)), false);
        SetSoundVolume(c.sound, FullVolume);
    }
    chat.SetHuifuVisible(false);
    c.chatBox->SetFocus();
}

// At scale exactly 1 the offsets are shares of the picture's size, otherwise of the form's. With
// formTop 100, pic1Top 50 and pic1Height 1000, top is 100 + 50 + 660 = 810; a phrase window 2550
// high adds 153, giving 963.
ChatWindowPlace PlaceChatWindow(const ChatWindowFrame& f, float scale, bool huifu, int ownHeight) {
    double top = 0, left = 0;
    if (scale == 1.0f) {
        top = f.formTop + f.pic1Top + 0.66 * f.pic1Height;
        left = f.formLeft + f.pic1Left + 0.3 * f.pic1Width;
    } else {
        top = f.formTop + f.pic1Top + 0.6 * f.formHeight;
        left = f.formLeft + f.pic1Left + 0.22 * f.formWidth;
    }
    if (huifu) top += 0.06 * ownHeight;
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

void PhraseToggle_Click(Client& c, int list) {
    ChatServices& chat = *c.chat;
    const ChatWindowFrame f = chat.TableFrame();
    if (chat.TalkVisible()) chat.SetTalkVisible(false);
    if (chat.HuifuVisible()) {
        // The toggle of the list on show closes the window; the other toggle swaps the list and
        // leaves the window where it is.
        if (chat.HuifuShownList() == list) {
            chat.SetHuifuVisible(false);
        } else {
            chat.ShowPhraseList(list);
        }
        return;
    }
    chat.ShowPhraseList(list);
    const ChatWindowPlace p = PlaceChatWindow(f, c.table.ScaleX, true, HuifuHeightTwips);
    chat.PlaceHuifu(p.left, p.top);
    chat.SetHuifuVisible(true);
}

void Lbchat_Click(Client& c) {
    ChatServices& chat = *c.chat;
    const ChatWindowFrame f = chat.TableFrame();
    if (chat.TalkVisible()) {
        chat.SetTalkVisible(false);
        return;
    }
    // With huifu false the height passed is not added, so the place depends on the frame and scale
    // alone.
    const ChatWindowPlace p = PlaceChatWindow(f, c.table.ScaleY, false, TalkHeightTwips);
    chat.PlaceTalk(p.left, p.top);
    chat.SetTalkVisible(true);
}

}  // namespace tovrak
