// Sorvel: the display control, the widget whose members a host passes frames to for showing. Its mouse
// events report x and y in twips, 15 to a pixel.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>

#include "tembo/ControlWidget.h"
#include "tembo/Pellox.h"
#include "tembo/Seams.h"

class QLabel;

namespace pellox {

// Each frame replaces the picture, drawn at the top-left corner over the background colour. A JPEG frame
// (userJPG) is decoded and, with AutoResize, stretched to the control; a raw frame is drawn at its own
// size as the format of StartDecompress describes it: 24-bit uncompressed rows padded to 4 bytes,
// bottom-up for a positive height and top-down for a negative one. A frame that cannot be shown leaves
// no picture; the decoder's message (JpegCodec.h) goes to the message sink the control was created with.
class TEMBO_EXPORT Sorvel : public ControlWidget {
    Q_OBJECT
public:
    // Created 160 x 120 pixels, with the background colour of the shared setting and its caption label in
    // the top-left corner. Takes its message sink from CurrentSeams().
    explicit Sorvel(QWidget* parent = nullptr);
    ~Sorvel() override;

    std::int16_t rate() const { return rate_; }
    void SetRate(std::int16_t value) { rate_ = value; }
    bool userJPG() const { return userJpg_; }
    void SetUserJPG(bool on) { userJpg_ = on; }
    bool AutoResize() const { return autoResize_; }
    void SetAutoResize(bool on) { autoResize_ = on; }

    // Keeps the elements below the array's upper bound, at most 44, as the format of the raw frames that
    // follow; the bytes beyond what the array gives keep their values.
    void StartDecompress(const ByteArray& VFormat);
    void StopDecompress();
    // A frame as a library array (its upper bound is the frame's length) or as the plain bytes that
    // P2PSocket's DataArrival delivers (all of them are the frame). The first one hides the caption label,
    // whether or not it can be shown.
    void Frame(const ByteArray& VData);
    void Frame(const QByteArray& VData);
    // Writes the control as it is drawn to filename as a BMP file; an empty name does nothing, and a
    // file that cannot be written is not written, without a word.
    void SaveImage(const QString& filename);
    // No picture until the next frame.
    void Clear();

    // What the control shows: the picture, null when there is none.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowFrame(QByteArrayView frame);
    void ShowJpegFrame(QByteArrayView frame);
    void ShowDibFrame(QByteArrayView frame);
    void SetPicture(QImage picture);

    Seams seams_;
    QLabel* caption_;
    std::int16_t rate_ = 0;
    bool userJpg_ = false;
    std::array<std::uint8_t, 44> displayFormat_{};
    bool firstFrame_ = true;
    bool autoResize_ = false;
    QImage picture_;
};

}  // namespace pellox
