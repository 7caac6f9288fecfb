// What the controls share inside the library: the background colour from the shared setting, the set-up of
// the two widget controls and the reading of their mouse events.
#include "ControlSupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "tembo/Pellox.h"

namespace pellox {

namespace {

// Far above 0xFFFFFF and far below the int64 limit, so reading saturates without overflowing.
constexpr std::int64_t SaturatedMagnitude = std::int64_t{1} << 40;

int HexDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

std::int16_t ButtonBits(Qt::MouseButtons buttons) {
    return static_cast<std::int16_t>((buttons & Qt::LeftButton ? 1 : 0) |
                                     (buttons & Qt::RightButton ? 2 : 0) |
                                     (buttons & Qt::MiddleButton ? 4 : 0));
}

std::int16_t ShiftBits(Qt::KeyboardModifiers modifiers) {
    return static_cast<std::int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) |
                                     (modifiers & Qt::ControlModifier ? 2 : 0) |
                                     (modifiers & Qt::AltModifier ? 4 : 0));
}

float Twips(qreal pixels) {
    return static_cast<float>(pixels * 15);
}

}  // namespace

std::int64_t ReadColourNumber(QStringView text) {
    std::int64_t value = 0;
    if (text.size() >= 2 && text[0] == u'&' && (text[1] == u'H' || text[1] == u'h')) {
        for (qsizetype i = 2; i < text.size() && HexDigit(text[i]) >= 0; ++i)
            value = std::min(value * 16 + HexDigit(text[i]), SaturatedMagnitude);
        return value;
    }
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), SaturatedMagnitude);
    return negative ? -value : value;
}

std::optional<std::uint32_t> BackColourSetting() {
    QString text = QStringLiteral("&H000000");
    // The user's own store only: a system-wide file of the same name is not consulted.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, ApplicationTitle, ApplicationTitle);
    settings.setFallbacksEnabled(false);
    const QVariant stored = settings.value(QStringLiteral("preferences/backcolor"));
    if (settings.status() == QSettings::NoError && stored.isValid()) {
        // A comma splits an INI value into a list; the text is what was written.
        text =
            stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(u',') : stored.toString();
    }
    const std::int64_t number = ReadColourNumber(text);
    if (number < 0 || number > 0xFFFFFF) return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

QLabel* SetUpVideoControl(QWidget& control, const QString& caption) {
    control.resize(160, 120);
    control.setMouseTracking(true);
    control.setAutoFillBackground(true);
    if (const std::optional<std::uint32_t> colour = BackColourSetting()) {
        const QColor back(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF);
        QPalette palette = control.palette();
        palette.setColor(QPalette::Window, back);
        // The caption stays readable on any background.
        palette.setColor(QPalette::WindowText, back.lightness() < 128 ? Qt::white : Qt::black);
        control.setPalette(palette);
    }
    auto* label = new QLabel(caption, &control);
    label->setObjectName(QStringLiteral("caption"));
    // Clicks on the caption belong to the control.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->move(0, 0);
    label->adjustSize();
    return label;
}

MouseArgs ButtonEventArgs(const QMouseEvent& event) {
    return {ButtonBits(event.button()), ShiftBits(event.modifiers()), Twips(event.position().x()),
            Twips(event.position().y())};
}

MouseArgs MoveEventArgs(const QMouseEvent& event) {
    return {ButtonBits(event.buttons()), ShiftBits(event.modifiers()), Twips(event.position().x()),
            Twips(event.position().y())};
}

int PixelsOfTwips(std::int32_t twips, const char* member) {
    if (twips < 0 || twips / 15 > QWIDGETSIZE_MAX)
        throw TemboError(ErrorKind::InvalidValue,
                         QStringLiteral("%1: %2 twips is no size a control can take").arg(member).arg(twips));
    return twips / 15;
}

}  // namespace pellox
