// Sorvel: the display control, the widget whose members a host passes frames to for showing. Its mouse
// events report x and y in twips, 15 to a pixel.
#pragma once

#include <QWidget>
#include <cstdint>

#include "tembo/ControlWidget.h"
#include "tembo/Pellox.h"

namespace pellox {

// The library has no image codec, so this control shows no frames: StartDecompress, both forms of Frame
// and SaveImage throw TemboError(NotAvailable); StopDecompress and Clear do nothing. Its properties are
// kept as written.
class TEMBO_EXPORT Sorvel : public ControlWidget {
    Q_OBJECT
public:
    // Created 160 x 120 pixels, with the background colour of the shared setting and its caption label in
    // the top-left corner.
    explicit Sorvel(QWidget* parent = nullptr);
    ~Sorvel() override;

    std::int16_t rate() const { return rate_; }
    void SetRate(std::int16_t value) { rate_ = value; }
    bool userJPG() const { return userJpg_; }
    void SetUserJPG(bool on) { userJpg_ = on; }
    bool AutoResize() const { return autoResize_; }
    void SetAutoResize(bool on) { autoResize_ = on; }

    void StartDecompress(const ByteArray& VFormat);
    void StopDecompress();
    // A frame as a library array (its upper bound is the frame's length) or as the plain bytes that
    // P2PSocket's DataArrival delivers (all of them are the frame).
    void Frame(const ByteArray& VData);
    void Frame(const QByteArray& VData);
    void SaveImage(const QString& filename);
    void Clear();

private:
    std::int16_t rate_ = 0;
    bool userJpg_ = false;
    bool autoResize_ = false;
};

}  // namespace pellox
