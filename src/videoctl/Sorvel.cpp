// Sorvel: the display control. Without an image codec it shows no frames; it keeps its properties, saves
// what it shows, and reports its mouse events in twips.
#include "tembo/Sorvel.h"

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

Sorvel::Sorvel(QWidget* parent) : ControlWidget(parent) {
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

}  // namespace pellox
