// The speech bubbles beside the seats: each seat's window frmSpeakBox, cut from its bubble picture by a key
// colour, placed by its seat, faded in, held and faded out by its fade timer; and the services that open,
// find, unload, fade and raise them.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/ChatServices.h"
#include "platform/Clock.h"
#include "platform/ShapedWindow.h"

namespace tovrak {

class Client;
class SpeakBoxes;

// The fade timer is set to 1 ms but steps at the system timer's pace, about 64 times a second: with the
// frame reader's values a bubble lives about five seconds.
inline constexpr int FadeTimerPaceMs = 16;

// A colour as a COLORREF number (0x00BBGGRR), the form a key colour is given in.
int ColourRef(QRgb pixel);

// The window region of a picture: per row, every run of pixels that are not the key colour, a run ending at
// the next key-colour pixel or at the last column, which never belongs to a run. A key colour below 1 is
// read from the picture's pixel (0, 0).
QRegion KeyColourRegion(const QImage& picture, int keyColour);

class frmSpeakBox final : public SpeakBox {
public:
    frmSpeakBox(SpeakBoxes& owner, Clock& clock, std::unique_ptr<ShapedWindow> window);
    ~frmSpeakBox() override;

    QString Tag() const override { return Tag_; }
    void SetVisible(bool visible) override;
    void showMe(int seat, const QString& text, int alpha, int fadeInStep, int fadeOutStep,
                int holdMs) override;
    void SetFadeInEnabled(bool on) override;
    // One fade step, run by the fade timer.
    void tmrFadeIn_Timer();

    // What the window is: its seat (from its tag; -1 before it is shaped), place (screen pixels), size,
    // region, opacity, layer, visibility, phrase and the label's rectangle in the window.
    int Seat() const { return seat_; }
    QPoint Position() const { return position_; }
    QSize Size() const { return size_; }
    const QRegion& Region() const { return region_; }
    int Opacity() const { return opacity_; }
    bool TopMost() const { return topMost_; }
    bool Visible() const { return visible_; }
    bool FadeInEnabled() const { return tmrFadeIn_->Enabled(); }
    const QString& Phrase() const { return labPhrase_; }
    QRect LabelRect() const { return labelRect_; }

private:
    friend class SpeakBoxes;
    void Move(QPoint screenPixels);
    void SetPhrase(const QString& text);
    void SetOpacity(int alpha);
    void SetTopMostLayer(bool on);

    SpeakBoxes& owner_;
    std::unique_ptr<ShapedWindow> window_;
    std::unique_ptr<Timer> tmrFadeIn_;
    QString Tag_;
    int seat_ = -1;
    QPoint position_;
    QSize size_;
    QRegion region_;
    int opacity_ = 255;
    bool topMost_ = false;
    bool visible_ = false;
    QString labPhrase_;
    QRect labelRect_;
    // The fade: Level counts up by the fade-in step at every event; Alpha is the target opacity and, while
    // the bubble fades out, the opacity itself.
    std::int16_t Level_ = 0;
    std::int16_t Alpha_ = 0;
    std::int16_t FadeInStep_ = 0;
    std::int16_t FadeOutStep_ = 0;
    std::int16_t HoldTime_ = 0;
};

class SpeakBoxes {
public:
    // tableOrigin: the table window's left and top in twips, read whenever a bubble is placed. Pictures and
    // the layout scale are the client's; each bubble's window comes from openWindow.
    SpeakBoxes(Client& c, std::function<QPoint()> tableOrigin, ShapedWindowFactory openWindow);
    ~SpeakBoxes();
    SpeakBoxes(const SpeakBoxes&) = delete;
    SpeakBoxes& operator=(const SpeakBoxes&) = delete;

    // Opens the bubble window of a relative seat (0 to 3) unless the seat has one: shaped, parked off the
    // screen with its label blank, top-most and shown.
    void CreateSpeakBox(int seat);
    // Gives a new window its seat's picture and region; false, changing nothing, when the seat has a bubble
    // already (or is no seat, or has no picture).
    bool MakeShapedForm(frmSpeakBox& window, int seat, int keyColour);
    frmSpeakBox* FindSpeakBox(int seat);
    std::vector<SpeakBox*> OpenSpeakBoxes();
    // The window goes at once from the open ones; it is destroyed once nothing of it runs any more.
    void UnloadSpeakBox(SpeakBox& box);
    void SetWindowAlpha(SpeakBox& box, int alpha);
    void SetTopMost(SpeakBox& box, bool on);

    // Where a seat's bubble stands (showMe) and where it is parked at creation, in screen pixels.
    QPoint BubblePlace(int seat) const;
    QPoint ParkedPlace(int seat, QSize size) const;

private:
    friend class frmSpeakBox;
    frmSpeakBox* Open(SpeakBox& box);

    Client& c_;
    std::function<QPoint()> tableOrigin_;
    ShapedWindowFactory openWindow_;
    std::vector<std::unique_ptr<frmSpeakBox>> open_;
    std::vector<std::unique_ptr<frmSpeakBox>> unloaded_;
};

}  // namespace tovrak
