// The speech bubbles beside the seats: their windows, shapes, places and fades.
#include "chat/SpeakBoxes.h"

#include <algorithm>
#include <cmath>

#include "client/Client.h"
#include "table/DesignPictures.h"

namespace tovrak {

namespace {

// Per relative seat, in twips of the 1024 x 768 design: the bubble's place beside the seat, whether it is
// parked off the left edge (else off the top) at creation, and the label's place in the bubble.
struct SeatPlace {
    int left, top;
    bool parkedLeft;
    int labelLeft, labelTop;
};
constexpr SeatPlace SeatPlaces[4] = {
    {1500, 8550, true, 260, 180},
    {1050, 3000, true, 570, 350},
    {6150, 1050, false, 450, 620},
    {11400, 3000, false, 270, 470},
};
constexpr int LabelWidthTwips = 2100, LabelHeightTwips = 750;

// Guards the four-entry tables, which are indexed by seat without a check of their own.
constexpr bool IsSeat(int seat) {
    return seat >= 0 && seat <= 3;
}

// Rounds to the nearest pixel instead of cutting off, so negative places are treated like positive
// ones.
int TwipsToPixels(double twips) {
    return static_cast<int>(std::nearbyint(twips / TwipsPerPixel));
}

// "宋体" 10.5 pt in pixels of a 96-dots-per-inch screen; the CJK font stands in for the face.
QFont PhraseFont() {
    QFont f(QStringLiteral("宋体"));
    // 10.5 points of 1/72 inch at 96 dots per inch come to exactly 14 pixels.
    f.setPixelSize(static_cast<int>(std::nearbyint(10.5 * 96 / 72)));
    return f;
}

QString SpeakTag(int seat) {
    return QStringLiteral("speak") + QString::number(seat);
}

}  // namespace

// Red goes to the low byte, the reverse of QRgb's order, and alpha is dropped: red 255, green 0,
// blue 128 gives 0x8000FF.
int ColourRef(QRgb pixel) {
    return qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16);
}

QRegion KeyColourRegion(const QImage& picture, int keyColour) {
    QRegion region;
    if (picture.isNull()) return region;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // A key of 0 means "take the corner pixel", so black can be the key only when that pixel is
    // black.
    const int key = keyColour >= 1 ? keyColour : ColourRef(image.pixel(0, 0));
    const int lastRow = image.height() - 1;
    const int lastColumn = image.width() - 1;
    for (int y = 0; y <= lastRow; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x <= lastColumn) {
            while (x <= lastColumn && ColourRef(row[x]) == key) ++x;
            if (x > lastColumn) break;
            const int start = x;
            while (x <= lastColumn && ColourRef(row[x]) != key) ++x;
            // A run that reaches the edge ends at the last column, which it leaves out.
            const int end = std::min(x, lastColumn);
            // In a row 10 pixels wide whose columns 3 to 9 are not key, x stops at 10 and end is
            // 9, so the rectangle covers columns 3 to 8. A run that starts in the last column has
            // no width and adds nothing.
            if (end > start) region += QRect(start, y, end - start, 1);
            if (x > lastColumn) break;
        }
    }
    return region;
}

// --- frmSpeakBox
// ----------------------------------------------------------------------------------------------

frmSpeakBox::frmSpeakBox(SpeakBoxes& owner, Clock& clock, std::unique_ptr<ShapedWindow> window)
    : owner_(owner), window_(std::move(window)), tmrFadeIn_(clock.CreateTimer()) {
    tmrFadeIn_->SetInterval(FadeTimerPaceMs);
    tmrFadeIn_->OnTimer = [this] { tmrFadeIn_Timer(); };
}

frmSpeakBox::~frmSpeakBox() = default;

void frmSpeakBox::SetVisible(bool visible) {
    visible_ = visible;
    window_->SetVisible(visible);
}

void frmSpeakBox::Move(QPoint screenPixels) {
    position_ = screenPixels;
    window_->Move(screenPixels);
}

// The label rectangle goes along with the text, so labelRect_ has to be set before the first
// phrase.
void frmSpeakBox::SetPhrase(const QString& text) {
    labPhrase_ = text;
    window_->SetLabel(text, labelRect_, PhraseFont());
}

void frmSpeakBox::SetOpacity(int alpha) {
    opacity_ = alpha;
    window_->SetOpacity(alpha);
}

void frmSpeakBox::SetTopMostLayer(bool on) {
    topMost_ = on;
    window_->SetTopMost(on);
}

void frmSpeakBox::SetFadeInEnabled(bool on) {
    tmrFadeIn_->SetEnabled(on);
}

void frmSpeakBox::showMe(int seat, const QString& text, int alpha, int fadeInStep, int fadeOutStep,
                         int holdMs) {
    // With any other seat number the window stays where it is.
    if (IsSeat(seat)) Move(owner_.BubblePlace(seat));
    Alpha_ = static_cast<std::int16_t>(alpha);
    FadeInStep_ = static_cast<std::int16_t>(fadeInStep);
    FadeOutStep_ = static_cast<std::int16_t>(fadeOutStep);
    HoldTime_ = static_cast<std::int16_t>(holdMs);
    SetPhrase(text);
    tmrFadeIn_->SetEnabled(true);
    // Restarts the fade even if one is under way. The opacity itself is untouched until the next
    // timer event.
    Level_ = 0;
}

// Hold time is measured in units of Level, not in milliseconds. With alpha 200, steps 10 and 20
// and hold 300, events 1 to 19 raise the opacity to 190, it stays there until Level passes 500 at
// event 51, and then Alpha drops by 20 an event until it reaches 0 at event 60.
void frmSpeakBox::tmrFadeIn_Timer() {
    Level_ = static_cast<std::int16_t>(Level_ + FadeInStep_);
    if (Level_ < Alpha_) owner_.SetWindowAlpha(*this, Level_);
    if (Level_ > Alpha_ + HoldTime_) {
        Alpha_ = static_cast<std::int16_t>(Alpha_ - FadeOutStep_);
        // Alpha can step below 0, as from 10 to -10; SetWindowAlpha ignores that value and the
        // unload below hides the window.
        owner_.SetWindowAlpha(*this, Alpha_);
        if (Alpha_ <= 1) {
            tmrFadeIn_->SetEnabled(false);
            SetPhrase(QString());
            // Comes last because it takes the window out of the open ones while this handler is
            // still running on it.
            owner_.UnloadSpeakBox(*this);
        }
    }
}

// --- SpeakBoxes -------------------------------------------------------------------------------------------

SpeakBoxes::SpeakBoxes(Client& c, std::function<QPoint()> tableOrigin, ShapedWindowFactory openWindow)
    : c_(c), tableOrigin_(std::move(tableOrigin)), openWindow_(std::move(openWindow)) {}

SpeakBoxes::~SpeakBoxes() = default;

// The seat must be 0 to 3. Only the design place is scaled; the table's origin is already in
// screen twips and is added before the rounding to pixels.
QPoint SpeakBoxes::BubblePlace(int seat) const {
    const SeatPlace& p = SeatPlaces[seat];
    const QPoint origin = tableOrigin_();
    return {TwipsToPixels(static_cast<float>(p.left * c_.table.ScaleX) + origin.x()),
            TwipsToPixels(static_cast<float>(p.top * c_.table.ScaleY) + origin.y())};
}

QPoint SpeakBoxes::ParkedPlace(int seat, QSize size) const {
    const QPoint place = BubblePlace(seat);
    // Only one coordinate is replaced: a picture 200 pixels wide parks at x = -200, its right edge
    // just off the screen.
    return SeatPlaces[seat].parkedLeft ? QPoint(-size.width(), place.y()) : QPoint(place.x(), -size.height());
}

void SpeakBoxes::CreateSpeakBox(int seat) {
    // Windows whose fade ended inside their own timer event are gone by now.
    unloaded_.clear();
    // The seat's bubble is used again; no window needs to be made and dropped for it.
    if (FindSpeakBox(seat)) return;
    auto window = std::make_unique<frmSpeakBox>(*this, c_.rt.clock, openWindow_());
    // Shaping precedes the push into open_, since it refuses a seat found there. On failure the
    // new window is dropped here.
    if (!MakeShapedForm(*window, seat, 0)) return;
    frmSpeakBox& box = *window;
    open_.push_back(std::move(window));
    const SeatPlace& p = SeatPlaces[seat];
    // The label's place is not scaled with the layout, because the bubble picture is used at its
    // own size.
    box.labelRect_ = QRect(TwipsToPixels(p.labelLeft), TwipsToPixels(p.labelTop),
                           TwipsToPixels(LabelWidthTwips), TwipsToPixels(LabelHeightTwips));
    box.SetPhrase(QStringLiteral("  "));
    box.Move(ParkedPlace(seat, box.size_));
    // Layered from the start and see-through, so no frame of it shows opaque before its fade begins.
    SetWindowAlpha(box, 0);
    // Like SetWindowAlpha, this looks the window up in open_, so it takes effect only after the
    // push above.
    SetTopMost(box, true);
    box.SetVisible(true);
}

bool SpeakBoxes::MakeShapedForm(frmSpeakBox& window, int seat, int keyColour) {
    if (FindSpeakBox(seat)) return false;
    if (!IsSeat(seat)) return false;
    const QImage picture =
        c_.pictureSource->Picture(QString::fromLatin1(DesignPictures::SpeakBoxPictures[seat].name));
    if (picture.isNull()) return false;
    // The tag is what FindSpeakBox matches, so it ties the window to its seat once it is open.
    window.Tag_ = SpeakTag(seat);
    window.seat_ = seat;
    window.size_ = picture.size();
    window.window_->SetPicture(picture);
    window.region_ = KeyColourRegion(picture, keyColour);
    window.window_->SetRegion(window.region_);
    return true;
}

frmSpeakBox* SpeakBoxes::FindSpeakBox(int seat) {
    const QString tag = SpeakTag(seat);
    for (const auto& box : open_)
        if (box->Tag() == tag) return box.get();
    return nullptr;
}

// The list is a snapshot of non-owning pointers, so a caller may unload boxes while walking it. An
// unloaded box stays valid until the next CreateSpeakBox destroys it.
std::vector<SpeakBox*> SpeakBoxes::OpenSpeakBoxes() {
    std::vector<SpeakBox*> boxes;
    for (const auto& box : open_) boxes.push_back(box.get());
    return boxes;
}

// Matches by address, so a box already unloaded yields null and the calls made on it do nothing.
frmSpeakBox* SpeakBoxes::Open(SpeakBox& box) {
    for (const auto& b : open_)
        if (b.get() == &box) return b.get();
    return nullptr;
}

void SpeakBoxes::UnloadSpeakBox(SpeakBox& box) {
    const auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& b) { return b.get() == &box; });
    if (it == open_.end()) return;
    (*it)->SetFadeInEnabled(false);
    (*it)->SetVisible(false);
    // Ownership moves before the erase, which then removes just an empty slot; erasing directly
    // would destroy the window inside its own timer event.
    unloaded_.push_back(std::move(*it));
    open_.erase(it);
}

void SpeakBoxes::SetWindowAlpha(SpeakBox& box, int alpha) {
    if (alpha < 0 || alpha > 255) return;
    if (frmSpeakBox* b = Open(box)) b->SetOpacity(alpha);
}

void SpeakBoxes::SetTopMost(SpeakBox& box, bool on) {
    if (frmSpeakBox* b = Open(box)) b->SetTopMostLayer(on);
}

}  // namespace tovrak
