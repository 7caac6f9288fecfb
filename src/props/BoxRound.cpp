// The treasure-box round: HideBoxes, StartBoxChoice, OpenBoxes, AnimateBox and MoveInSteps over the box
// images ImgProp, the label LbProp and the layout the plug-in gave at its start.
#include "props/BoxRound.h"

#include <QColor>

#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/TableActions.h"
#include "client/Waits.h"
#include "platform/Arith.h"
#include "platform/Gbk.h"
#include "props/PrizeDisplay.h"

namespace tovrak {

namespace {

// Runs a hand's treasure boxes over one set of image elements and one label. StartBoxChoice lays
// out closed boxes and sets the count-down fields, OpenBoxes flies the chosen ones to the centre
// and then hands LbProp and TimerProp to the prize count-up, and HideBoxes clears the table.
// BoxChoice links the steps: one entry for each seat, -1 for no box. The waits in MoveInSteps let
// other events in, so code after a flight has to reckon with a plug-in shutdown.
const QString kChoosePrompt = QStringLiteral("请选择一个宝箱打开");
const QString kWaitPrompt = QStringLiteral("请等待其他玩家打开宝箱");
constexpr int BoxesPerRow = 5;
constexpr int LastBox = 14;
constexpr int PromptCharWidth = 14;
constexpr float PromptHeight = 50;
const QColor kRed(255, 0, 0);  // &HFF
constexpr int MoveSteps = 5;

// A box image that the round may use: an index of the layout whose image exists.
bool IsBox(const Client& c, int box) {
    return box >= 0 && box <= LastBox && c.controls.ImgProp.Exists(box);
}

void ShowSheet(Client& c) {
    if (c.props.BoxesPlayed)
        c.propsServices->RoundEndBoard(c);
    else
        c.tableActions->ShowScoreSheet(c);
}

void SetPicture(Sprite& s, const QImage& picture) {
    if (picture.isNull())
        s.ClearPicture();
    else
        s.SetPicture(0, picture);
}

// A closed box at its place in the layout, shown and in front.
void PlaceClosedBox(Client& c, int box, bool clickable) {
    const PropsBoxLayout& l = c.props.BoxLayout;
    Sprite& image = c.controls.ImgProp[box];
    const auto& at = l.BoxPositions[static_cast<std::size_t>(box)];
    image.Move(static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(l.BoxSize[0]),
               static_cast<float>(l.BoxSize[1]));
    SetPicture(image, l.ClosedBoxPicture);
    image.SetVisible(true);
    image.SetEnabled(clickable);
    image.BringToFront();
}

void ShowPrompt(Client& c, const QString& prompt) {
    Sprite& label = c.controls.LbProp;
    // AnsiLength counts a Chinese character as two GBK bytes, so the nine characters of
    // kChoosePrompt give 18 x 14 = 252 pixels, and the label starts 126 to the left of
    // PromptPosition[0].
    const float width = static_cast<float>(PromptCharWidth * AnsiLength(prompt));
    label.SetAlignment(LabelAlignment::Center);
    label.Move(static_cast<float>(c.props.BoxLayout.PromptPosition[0] - width / 2.0),
               static_cast<float>(c.props.BoxLayout.PromptPosition[1]), width, PromptHeight);
    label.SetCaption(prompt + QStringLiteral("\r\n") + QString::number(BoxChoiceSeconds));
    label.SetForeColor(kRed);
    label.SetVisible(true);
    label.BringToFront();
}

void HideBox(Sprite& image) {
    image.SetVisible(false);
    image.SetEnabled(false);
}

}  // namespace

bool SeatHasBox(const PropsData& p, int seat) {
    const auto s = static_cast<std::size_t>(CheckedIndex(seat, 0, 3, "box seat"));
    return !p.BoxRecords[0][s].isEmpty() || !p.BoxRecords[1][s].isEmpty();
}

void HideBoxes(Client& c) {
    PropsData& p = c.props;
    if (p.HideBoxesGuard) return;
    // Set before the work, so a second call, even one arriving from inside InitShowNext, returns
    // at the guard.
    p.HideBoxesGuard = -1;
    SpriteArray& boxes = c.controls.ImgProp;
    for (int i = 0; i <= boxes.UBound(); ++i)
        if (boxes.Exists(i) && (boxes[i].Visible() || boxes[i].Enabled())) HideBox(boxes[i]);
    Sprite& label = c.controls.LbProp;
    if (label.Visible()) {
        label.SetCaption(QString());
        label.SetVisible(false);
    }
    if (p.Running()) p.PropsPlugin->InitShowNext(-1);
    p.PropSheetText.fill(QString());
    p.PropSheetItems.clear();
    p.PropBonus.fill(0);
}

std::int16_t PreselectedBox(int row, float rnd) {
    return static_cast<std::int16_t>(BoxesPerRow * row + RoundHalfEven(static_cast<double>(rnd * 4.0f)));
}

void StartBoxChoice(Client& c) {
    PropsData& p = c.props;
    c.controls.LbProp.SetCaption(QString());
    p.BoxChoice.fill(-1);

    bool any = false;
    for (int seat = 0; seat < 4; ++seat) any = any || SeatHasBox(p, seat);
    if (!any) {
        ShowSheet(c);
        // Asked only after the sheet, because the sheet procedure can end by shutting the plug-in
        // down.
        if (p.Running()) p.PropsPlugin->InitShowNext(0);
        return;
    }

    QString prompt;
    // When the player has a box, only row 0 is laid out and the other seats' entries in BoxChoice
    // stay -1.
    if (SeatHasBox(p, OwnSeat)) {
        for (int k = 0; k < BoxesPerRow; ++k)
            if (IsBox(c, k)) PlaceClosedBox(c, k, true);
        prompt = kChoosePrompt;
    } else {
        int row = 0;
        for (int seat = 1; seat <= 3; ++seat) {
            // A seat without a box takes no row: with boxes at seats 1 and 3, seat 1 gets images 0
            // to 4 and seat 3 images 5 to 9.
            if (!SeatHasBox(p, seat)) continue;
            for (int k = BoxesPerRow * row; k < BoxesPerRow * (row + 1); ++k)
                if (IsBox(c, k)) PlaceClosedBox(c, k, false);
            p.BoxChoice[static_cast<std::size_t>(seat)] = PreselectedBox(row, c.rt.random.Rnd());
            ++row;
        }
        prompt = kWaitPrompt;
    }
    ShowPrompt(c, prompt);

    // LbProp now holds the prompt, so a floating text still being timed must not take it away. The
    // count-down flag goes last, after the values it counts with.
    p.FloatTextOn = 0;
    p.BoxTick = 0;
    p.BoxSeconds = BoxChoiceSeconds;
    p.BoxCountdownOn = -1;
}

void OpenBoxes(Client& c, std::int16_t box) {
    PropsData& p = c.props;
    // The counter is compared rather than PropsState, since the state alone would not show a
    // shutdown followed by a new start during the flights.
    const std::uint32_t shutdowns = p.Shutdowns;
    if (box == -1) {
        for (std::int16_t seat = 1; seat <= 3; ++seat) {
            const std::int16_t chosen = p.BoxChoice[static_cast<std::size_t>(seat)];
            if (chosen != -1) c.propsServices->AnimateBox(c, chosen, true, 0);
        }
    } else {
        if (!IsBox(c, box)) return;
        p.BoxChoice[0] = box;
        c.propsServices->AnimateBox(c, box, true, 0);
    }
    // The flights wait with the window handling events: a shutdown meanwhile (the table was left) ends the
    // round.
    if (p.Shutdowns != shutdowns) return;
    for (std::int16_t chosen : p.BoxChoice)
        if (IsBox(c, chosen)) HideBox(c.controls.ImgProp[chosen]);
    if (p.PropsState == PropsStates::RunningWithBoxes && p.PropsPlugin) p.PropsPlugin->ShowGif(1, true);

    // A timer that never fires would leave the sheet unshown, and no steps would divide the gold by zero.
    const std::array<std::int16_t, 2>& timing = p.BoxLayout.BoxTiming;
    Timer& timer = *c.timers.TimerProp;
    timer.SetInterval(timing[0] < 1 ? DesignedBoxIntervalMs : timing[0]);
    p.BoxAnimStep = 0;
    p.BoxAnimSteps = timing[1] < 1 ? std::int16_t{1} : timing[1];
    p.BoxAnimOn = -1;
    p.FloatTextOn = 0;
    // Comes after BoxAnimSteps is set, because the layout divides each seat's gold by it, and
    // before the timer is enabled, so no count-up step meets an old layout.
    ShowBoxResults(c, PrizeLayoutStep);
    timer.SetEnabled(true);
}

void AnimateBox(Client& c, std::int16_t box, bool toCentre, std::int16_t seat) {
    if (!IsBox(c, box) || seat < 0 || seat > 3) return;
    const PropsBoxLayout& l = c.props.BoxLayout;
    SpriteArray& boxes = c.controls.ImgProp;
    Sprite& image = boxes[box];
    if (toCentre) {
        image.SetEnabled(false);
        image.BringToFront();
        // The first box of this box's row: 8 / 5 is 1, so box 8 gives 5 and the loop hides 5, 6, 7
        // and 9.
        const int first = BoxesPerRow * (box / BoxesPerRow);
        for (int k = first; k < first + BoxesPerRow; ++k)
            if (k != box && boxes.Exists(k) && boxes[k].Visible()) HideBox(boxes[k]);
        const auto toLeft = static_cast<float>(RoundHalfEven(l.BoxCentre[0] - l.BoxSize[0] / 2.0));
        const auto toTop = static_cast<float>(RoundHalfEven(l.BoxCentre[1] - l.BoxSize[1] / 2.0));
        if (!MoveInSteps(c, image.Left(), image.Top(), toLeft, toTop, boxes, box)) return;
        // Looked up again by index, since a shutdown during the waits unloads elements and a
        // reference taken before them may no longer hold.
        boxes[box].SetVisible(false);
        return;
    }
    const auto left = static_cast<float>(l.BoxCentre[0] - l.OpenedBoxSize[0] / 2.0);
    const auto top = static_cast<float>(l.BoxCentre[1] - l.OpenedBoxSize[1] / 2.0);
    image.Move(left, top, static_cast<float>(l.OpenedBoxSize[0]), static_cast<float>(l.OpenedBoxSize[1]));
    SetPicture(image, l.OpenedBoxPicture);
    image.SetVisible(true);
    const auto& target = l.SeatTargets[static_cast<std::size_t>(seat)];
    MoveInSteps(c, left, top, static_cast<float>(target[0]), static_cast<float>(target[1]), boxes, box);
}

bool MoveInSteps(Client& c, float fromLeft, float fromTop, float toLeft, float toTop, SpriteArray& images,
                 int index) {
    // Each position is computed from the start, not from the last one, so rounding does not add
    // up: from 100 to 200 the steps are 120, 140, 160, 180 and 200.
    const float dx = (toLeft - fromLeft) / MoveSteps;
    const float dy = (toTop - fromTop) / MoveSteps;
    for (int i = 1; i <= MoveSteps; ++i) {
        if (!images.Exists(index)) return false;
        images[index].Move(fromLeft + static_cast<float>(i) * dx, fromTop + static_cast<float>(i) * dy);
        DelayMs(c.rt, BoxStepDelayMs);
        // PropsShutdown unloads the boxes from 1 up but keeps 0, so only the state reveals a
        // shutdown while box 0 is flying.
        if (c.props.PropsState < 1) return false;
    }
    return images.Exists(index);
}

}  // namespace tovrak
