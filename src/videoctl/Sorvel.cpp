// Sorvel: the display control. Without an image codec it shows no frames; it keeps its properties, saves
// what it shows, and reports its mouse events in twips.
#include "tembo/Sorvel.h"

#include <QMouseEvent>
#include <QPixmap>

#include "ControlSupport.h"

namespace pellox {

namespace {

[[noreturn]] void NoCodec(const char* member) {
    throw TemboError(
        ErrorKind::NotAvailable,
        QStringLiteral("Sorvel.%1: the library has no image codec to show frames with").arg(member));
}

}  // namespace

Sorvel::Sorvel(QWidget* parent) : QWidget(parent) {
    SetUpVideoControl(*this, QStringLiteral("Sorvel"));
    AddLiveControl();
}

Sorvel::~Sorvel() {
    RemoveLiveControl();
}

void Sorvel::StartDecompress(const ByteArray&) {
    NoCodec("StartDecompress");
}

void Sorvel::StopDecompress() {}

void Sorvel::Frame(const ByteArray&) {
    NoCodec("Frame");
}

void Sorvel::Frame(const QByteArray&) {
    NoCodec("Frame");
}

void Sorvel::SaveImage(const QString& filename) {
    if (filename.isEmpty()) return;
    // Whether the file could be written is not reported: the host gets no error from saving.
    grab().save(filename, "BMP");
}

// There is never a picture to remove.
void Sorvel::Clear() {}

void Sorvel::mousePressEvent(QMouseEvent* event) {
    const MouseArgs a = ButtonEventArgs(*event);
    emit MouseDown(a.button, a.shift, a.x, a.y);
}

void Sorvel::mouseMoveEvent(QMouseEvent* event) {
    const MouseArgs a = MoveEventArgs(*event);
    emit MouseMove(a.button, a.shift, a.x, a.y);
}

void Sorvel::mouseReleaseEvent(QMouseEvent* event) {
    const MouseArgs a = ButtonEventArgs(*event);
    emit MouseUp(a.button, a.shift, a.x, a.y);
}

}  // namespace pellox
