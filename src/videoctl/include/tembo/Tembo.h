// Tembo: the capture control, the widget whose members and events a host uses to get a camera's frames.
// Sizes are in twips, 15 to a pixel; mouse events report x and y in twips too.
#pragma once

#include <QWidget>
#include <cstdint>

#include "tembo/ControlWidget.h"
#include "tembo/Pellox.h"

namespace pellox {

// The library has no frame source, so this control never gets a capture window: Init and StartCapture
// report failure (1), the members that act on the capture window do nothing, BitmapFormat is null, and
// CallFrame and CallNewFrame throw TemboError(NotAvailable). Its properties are kept as written.
class TEMBO_EXPORT Tembo : public ControlWidget {
    Q_OBJECT
public:
    // Created 160 x 120 pixels (2,400 x 1,800 twips), with the background colour of the shared setting
    // and its caption label in the top-left corner; rate() of this thread becomes 8.
    explicit Tembo(QWidget* parent = nullptr);
    ~Tembo() override;

    void CallDlg();
    std::int16_t Init();
    void Destroy();
    std::int16_t StartCapture();
    void StopCapture();
    void ReSize();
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

    // The frame format (45 elements) while a capture window exists; null otherwise.
    ByteArray BitmapFormat() const;
    void CallFrame(const ByteArray& VideoData);
    void CallNewFrame(const ByteArray& VideoData, const ByteArray& VideoBMIData);

signals:
    void Frame(const pellox::ByteArray& data);

private:
    bool autoResize_ = false;
    std::int16_t zoomFactor_ = 1;
    bool useJpg_ = false;
    bool useCheckSame_ = false;
};

}  // namespace pellox
