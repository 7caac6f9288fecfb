// Tembo: the capture control, the widget whose members and events a host uses to get a camera's frames.
// Sizes are in twips, 15 to a pixel; mouse events report x and y in twips too.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "tembo/ControlWidget.h"
#include "tembo/FrameSource.h"
#include "tembo/Pellox.h"
#include "tembo/Seams.h"

class QLabel;

namespace pellox {

// Frames come from frame source 0 of the factory the control was created with (CurrentFrameSources())
// and go, thinned by the thread's rate limit, to the thread's frame target: the capture control created
// last on the thread, whichever control's source delivered them. There, the change detector (useCheckSame)
// and the JPEG encoder (useJPG) may drop them; the rest are raised as Frame events. Everything runs on the
// GUI thread; a fault in the frame path drops the frame.
class TEMBO_EXPORT Tembo : public ControlWidget {
    Q_OBJECT
public:
    // Created 160 x 120 pixels (2,400 x 1,800 twips), with the background colour of the shared setting
    // and its caption label in the top-left corner; rate() of this thread becomes 8 and the thread's frames
    // go to this control. Takes its clock from CurrentSeams() and its sources from CurrentFrameSources().
    explicit Tembo(QWidget* parent = nullptr);
    ~Tembo() override;

    // Lists the source's frame sizes in a modal dialog; a size chosen there is asked of the source, whose
    // frames and format then follow it. Nothing without a capture window and a connected source.
    void CallDlg();
    // Makes the capture window, a child covering the control that shows the preview; 0, or 1 if it
    // cannot be made.
    std::int16_t Init();
    // Disconnects the source and removes the capture window; BitmapFormat keeps the last format.
    void Destroy();
    // Connects source 0, asks it for 160 x 120 at 24 bits, sets its frame interval from rate() and
    // starts the preview every 66 ms (scaled to the capture window with AutoResize); the caption label
    // goes. 0, or 1 with no capture window, no source or one that refuses (the caption label stays).
    std::int16_t StartCapture();
    void StopCapture();
    // Without AutoResize, sizes the control to the source's image; then the capture window to the
    // control.
    void ReSize();
    // Sizes the capture window to beishu times the image (halves to even) and the control to match.
    void zoom(float beishu);

    // The control's size in twips. Writing takes twips \ 15 pixels; a negative value or one beyond the
    // largest widget throws TemboError(InvalidValue) and changes nothing.
    std::int32_t Width() const;
    void SetWidth(std::int32_t twips);
    std::int32_t Height() const;
    void SetHeight(std::int32_t twips);

    // Frames per second let through. One value per thread, shared by the thread's capture controls.
    std::int16_t rate() const;
    void SetRate(std::int16_t fps);

    // Writing a value that differs from the stored one stores it and restarts the capture (StopCapture,
    // then StartCapture with its result dropped); writing the same value does nothing.
    bool AutoResize() const { return autoResize_; }
    void SetAutoResize(bool on);

    // Stored as a 16-bit number: a value outside -32,768..32,767 throws TemboError(Overflow) and changes
    // nothing.
    std::int32_t ZoomFactor() const { return zoomFactor_; }
    void SetZoomFactor(std::int32_t value);

    bool useJPG() const { return useJpg_; }
    void SetUseJPG(bool on) { useJpg_ = on; }
    bool useCheckSame() const { return useCheckSame_; }
    void SetUseCheckSame(bool on) { useCheckSame_ = on; }

    // The frame format (45 elements) once a capture window was made: the last frame's, 44 zero bytes before
    // any; null before Init.
    ByteArray BitmapFormat() const;
    // The frame path after the rate limit: with useCheckSame a frame too like the last one let through is
    // dropped; with useJPG a 24-bit uncompressed frame is raised as JPEG (quality 60, at most a quarter of
    // its raw size) and any other frame, or one the encoder cannot fit, is dropped.
    void CallFrame(const ByteArray& VideoData);
    // Keeps the elements below VideoBMIData's upper bound, at most 44, as the frame format, then CallFrame.
    void CallNewFrame(const ByteArray& VideoData, const ByteArray& VideoBMIData);

    // The capture window, while there is one.
    QWidget* CaptureWindow() const { return captureWindow_; }

signals:
    void Frame(const pellox::ByteArray& data);

private:
    bool ConnectDriver(int index);
    void SetCaptureRate(std::int16_t rate);
    bool StatusReadable() const;
    QSize ImageSize() const;
    void OnSourceFrame(QByteArrayView frame);
    bool IsSameFrame(const ByteArray& frame);
    ByteArray FrameToJpeg(QByteArrayView frame) const;

    Seams seams_;
    FrameSourceFactory sources_;
    QLabel* caption_;
    QPointer<QWidget> captureWindow_;
    bool captureWindowMade_ = false;
    std::unique_ptr<FrameSource> source_;
    bool autoResize_ = false;
    std::int16_t zoomFactor_ = 1;
    std::array<std::uint8_t, 44> storedFormat_{};
    bool useJpg_ = false;
    bool useCheckSame_ = false;
    // Shared, so a comparison keeps reading the reference it started with when a frame that arrives
    // through the event loop meanwhile replaces it.
    std::shared_ptr<const QByteArray> referenceFrame_;
};

// 1,000,000 / rate rounded to the nearest integer, halves to even; 0 for rate 0 or less.
TEMBO_EXPORT std::int32_t MicroSecPerFrame(std::int16_t rate);

}  // namespace pellox
