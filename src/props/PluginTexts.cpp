// The plug-in's system lines and floating texts: what each of its numbers may set on LbProp, and what a
// number outside its range leaves alone.
#include "props/PluginTexts.h"

#include <QColor>
#include <QDebug>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "chat/ChatLog.h"
#include "chat/ReceivedChat.h"
#include "client/ChatServices.h"
#include "client/Client.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// MailStyle's entries.
namespace StyleAt {
// Puts the plug-in's own texts on the table. System lines go to the chat log and, cut short, to
// the message box; floating texts go to LbProp, with their rectangle checked first and each look
// number judged by itself. A floating text with usable timing also sets the FloatText fields and
// starts TimerProp, which the prize count-up uses too.
inline constexpr std::size_t Interval = 0;
inline constexpr std::size_t Repeat = 1;
inline constexpr std::size_t FontSize = 2;
inline constexpr std::size_t Colour = 3;
inline constexpr std::size_t Alignment = 4;
}  // namespace StyleAt

// The style list may be shorter than the entries above; a number past its end counts as not given.
std::optional<std::int32_t> StyleNumber(const std::vector<std::int32_t>& style, std::size_t at) {
    if (at >= style.size()) return std::nullopt;
    return style[at];
}

// The plug-in's colours are &HBBGGRR.
QColor FromBgr(std::int32_t bgr) {
    // The lowest byte is red: 255 gives pure red and &HFF0000 pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

LabelAlignment AlignmentOf(std::int32_t code) {
    switch (code) {
        case 1:
            return LabelAlignment::Right;
        case 2:
            return LabelAlignment::Center;
        default:
            return LabelAlignment::Left;
    }
}

// Exactly four finite numbers are needed, but only width and height must not be negative; left and
// top may be.
bool UsableRect(const std::vector<double>& rect) {
    if (rect.size() != 4) return false;
    for (double v : rect)
        if (!std::isfinite(v)) return false;
    return rect[0] >= 0 && rect[1] >= 0;
}

}  // namespace

void AddPropsLogLine(ChatServices& chat, const QString& text) {
    AddToChatLog(chat.TalkList(), text, PropsLogColumns);
}

void AddSystemMessage(Client& c, const QString& text) {
    AddPropsLogLine(*c.chat, text);
    AddMessageBoxLine(*c.window, text.left(SystemLineBoxChars));
}

void ShowFloatingText(Client& c, const QString& text, const std::vector<double>& rect,
                      const std::vector<std::int32_t>& style) {
    if (!UsableRect(rect)) {
        qInfo("tovrak: the props plug-in's floating text has no usable rectangle; not shown");
        return;
    }
    Sprite& label = c.controls.LbProp;
    // Hidden while its parts change, so the old text is not seen at the new size or place.
    label.SetVisible(false);
    label.SetWidth(static_cast<float>(rect[0]));
    label.SetHeight(static_cast<float>(rect[1]));
    label.SetLeft(static_cast<float>(rect[2]));
    label.SetTop(static_cast<float>(rect[3]));
    if (auto size = StyleNumber(style, StyleAt::FontSize); size && *size >= 1) label.SetFontSize(*size);
    if (auto colour = StyleNumber(style, StyleAt::Colour); colour && *colour >= 0 && *colour <= 0xFFFFFF)
        label.SetForeColor(FromBgr(*colour));
    if (auto align = StyleNumber(style, StyleAt::Alignment)) label.SetAlignment(AlignmentOf(*align));
    label.SetCaption(text);
    label.SetVisible(true);
    label.BringToFront();

    const auto interval = StyleNumber(style, StyleAt::Interval);
    const auto repeat = StyleNumber(style, StyleAt::Repeat);
    // Both numbers are needed: an interval of 100 and a repeat of 20 keep the text for 20 events,
    // about two seconds. The text is already showing when this returns.
    if (!interval || !repeat || *interval < 1 || *repeat < 1) return;
    PropsData& p = c.props;
    Timer& timer = *c.timers.TimerProp;
    timer.SetInterval(*interval);
    // The count is 16 bits: a longer stay than that is the longest it can count.
    p.FloatTextRepeat = static_cast<std::int16_t>(std::min<std::int32_t>(*repeat, INT16_MAX));
    p.FloatTextTick = 0;
    p.FloatTextOn = -1;
    timer.SetEnabled(true);
}

}  // namespace tovrak
