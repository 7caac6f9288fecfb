// The prize display: the count-up record laid out from the plug-in's box records, the count-up lines and
// the final prize lines.
#include "props/PrizeDisplay.h"

#include <QColor>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "actions/ScoreSheet.h"
#include "chat/ReceivedChat.h"
#include "client/Client.h"
#include "platform/Arith.h"
#include "platform/Gbk.h"
#include "props/PluginTexts.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// Shows in LbProp what the boxes held, one step per call of ShowBoxResults. LayOut has to run
// first: it copies the names, works out each seat's increment and the number width, and sizes the
// label for the whole display. The counting steps then read and advance that record, while
// FinalLines writes the full amounts and the prize texts to the label, the chat log and the
// message box.
const QString kGold = QStringLiteral("金币");
const QString kLineBreak = QStringLiteral("\r\n");
constexpr int CharWidth = 14;    // pixels the label gives one GBK byte
constexpr int ShortHeight = 50;  // up to two lines
constexpr int LineHeight = 30;
const QColor kYellow(255, 255, 0);  // &HFFFF

// The running amount can hold fractions, so it is rounded for the label only; the sum itself keeps
// them.
QString GoldText(double gold) {
    return NumberText(RoundHalfEven(gold));
}

void LayOut(Client& c) {
    PropsData& p = c.props;
    CountUpRecord& up = p.CountUp;
    int nameWidth = 0;
    for (std::size_t s = 0; s < 4; ++s) {
        p.BoxNames[s] = p.BoxRecords[0][s];
        nameWidth = std::max(nameWidth, AnsiLength(p.BoxNames[s]));
    }
    up.Step.fill(0);
    up.Shown.fill(0);

    const double steps = std::max<std::int16_t>(p.BoxAnimSteps, 1);
    double largest = 0;
    int lines = 0;
    int longestItem = 0;
    for (std::size_t s = 0; s < 4; ++s) {
        const double gold = PrizeGold(p.PropBonus[s]);
        if (gold > 0) {
            largest = std::max(largest, gold);
            up.Step[s] = static_cast<float>(gold / steps);
            lines += 2;
        }
        if (!p.BoxRecords[1][s].isEmpty()) {
            p.PropSheetItems = p.BoxRecords[1][s].split(QLatin1Char('|'));
            lines += static_cast<int>(p.PropSheetItems.size());
            for (const QString& item : p.PropSheetItems)
                longestItem = std::max(longestItem, AnsiLength(item));
        }
    }
    // The largest amount's length, to which the running numbers are padded, so a growing number
    // does not make its centred line jump.
    const int numberWidth = largest > 0 ? static_cast<int>(NumberText(largest).size()) : 1;
    up.NameWidth = static_cast<std::int16_t>(std::min(nameWidth, INT16_MAX + 0));
    up.NumberWidth = static_cast<std::int16_t>(numberWidth);

    // One seat with gold and three prize texts count 2 + 3 = 5 lines, so 150 pixels; two lines or
    // fewer keep 50.
    const float height = static_cast<float>(lines <= 2 ? ShortHeight : LineHeight * lines);
    // The 4 leaves room for the four GBK bytes of kGold after the number: names of 8 and numbers
    // of 4 give 14 x 16 = 224 pixels, while a prize text of 20 bytes gives 14 x 24 = 336.
    const float width =
        static_cast<float>(nameWidth + numberWidth > longestItem ? CharWidth * (nameWidth + numberWidth + 4)
                                                                 : CharWidth * (longestItem + 4));
    Sprite& label = c.controls.LbProp;
    const PropsBoxLayout& layout = p.BoxLayout;
    label.SetCaption(QString());
    label.Move(static_cast<float>(layout.PromptPosition[0] - width / 2.0),
               static_cast<float>(layout.PromptPosition[1]), width, height);
    label.SetAlignment(LabelAlignment::Center);
    label.SetForeColor(kYellow);
    label.SetVisible(true);
    label.BringToFront();
}

void CountUp(Client& c) {
    PropsData& p = c.props;
    CountUpRecord& up = p.CountUp;
    QStringList lines;
    for (std::size_t s = 0; s < 4; ++s) {
        if (PrizeGold(p.PropBonus[s]) == 0) continue;
        lines << p.BoxNames[s] + PadLeft(GoldText(up.Shown[s]), up.NumberWidth) + kGold;
        // Added after the line is built, so step 0 shows 0: 1000 gold in 20 steps shows 0, 50 and
        // so on up to 950, and the final lines bring 1000.
        up.Shown[s] += up.Step[s];
    }
    Sprite& label = c.controls.LbProp;
    label.SetCaption(lines.join(kLineBreak));
    label.BringToFront();
}

void FinalLines(Client& c) {
    PropsData& p = c.props;
    QStringList result;
    for (std::size_t s = 0; s < 4; ++s) {
        const double gold = PrizeGold(p.PropBonus[s]);
        if (gold != 0) {
            const QString line = p.BoxNames[s] + PadLeft(NumberText(gold), p.CountUp.NumberWidth) + kGold;
            AddPropsLogLine(*c.chat, line);
            result << line;
        }
        if (!p.BoxRecords[1][s].isEmpty()) {
            p.PropSheetItems = p.BoxRecords[1][s].split(QLatin1Char('|'));
            for (const QString& item : p.PropSheetItems) {
                result << item;
                AddPropsLogLine(*c.chat, item);
            }
        }
    }
    const QString text = result.join(kLineBreak);
    AddMessageBoxLine(*c.window, text);
    Sprite& label = c.controls.LbProp;
    label.SetCaption(text);
    label.BringToFront();
}

}  // namespace

double PrizeGold(double bonus) {
    // A NaN or infinity would pass into the steps and the label's width; as 0 the seat simply gets
    // no gold line.
    return std::isfinite(bonus) ? bonus : 0.0;
}

void ShowBoxResults(Client& c, std::int16_t step) {
    if (step == PrizeLayoutStep)
        LayOut(c);
    else if (step >= c.props.BoxAnimSteps)
        FinalLines(c);
    else
        CountUp(c);
}

}  // namespace tovrak
