// The button pictures: the command buttons at both scales (101-120, 381-398), the claim buttons
// (141-157), the dialog buttons (130-137, 606, 607), the warehouse button (450, 451) and the close cross
// (550, 551).
#include <QPainterPath>

#include "Artwork.h"

namespace artwork {
namespace {

struct Palette {
    QColor top, bottom, border, text, halo;
};

// Command buttons: dark jade lacquer with a gold rim; under the pointer they light up in gold.
const Palette kCommand{QColor(54, 120, 98), QColor(18, 62, 48), QColor(201, 164, 82), QColor(255, 244, 214),
                       QColor(0, 0, 0, 110)};
const Palette kCommandHover{QColor(255, 228, 140), QColor(218, 148, 40), QColor(126, 78, 14),
                            QColor(92, 36, 0), QColor(255, 250, 220, 150)};

// Dialog buttons: the blue of the dialogs, lighter under the pointer.
const Palette kDialog{QColor(92, 148, 214), QColor(32, 82, 150), QColor(20, 48, 96), QColor(255, 255, 255),
                      QColor(0, 20, 60, 120)};
const Palette kDialogHover{QColor(140, 190, 240), QColor(58, 116, 190), QColor(20, 48, 96),
                           QColor(255, 240, 150), QColor(0, 20, 60, 140)};
const Palette kDialogOff{QColor(222, 110, 96), QColor(160, 40, 32), QColor(96, 20, 16), QColor(255, 255, 255),
                         QColor(80, 0, 0, 120)};
const Palette kDialogOn{QColor(112, 196, 112), QColor(36, 128, 52), QColor(16, 72, 26), QColor(255, 255, 255),
                        QColor(0, 50, 0, 120)};

void CaptionButton(QPainter& p, QSizeF size, const QString& caption, const Palette& palette) {
    const QRectF r(0, 0, size.width(), size.height());
    DrawButtonFace(p, r, std::min(6.0, size.height() * 0.25), palette.top, palette.bottom, palette.border);
    TextStyle style;
    style.fill = palette.text;
    style.embolden = 0.03;
    style.outline = palette.halo;
    style.outlineWidth = 1;
    const qreal em = size.height() * 0.56;
    DrawFittedText(p, caption, r.adjusted(5, size.height() * 0.2, -5, -size.height() * 0.2), style, em);
}

DrawFn Caption(const QString& caption, const Palette& palette) {
    return [caption, palette](QPainter& p, QSizeF s) { CaptionButton(p, s, caption, palette); };
}

// Claim buttons stand upright beside the hand: dim slate while not on offer, bright gold when lit.
void ClaimButton(QPainter& p, QSizeF size, const QString& word, bool lit) {
    const QRectF r(0, 0, size.width(), size.height());
    TextStyle style;
    style.embolden = 0.035;
    if (lit) {
        DrawButtonFace(p, r, 8, QColor(255, 226, 110), QColor(226, 110, 16), QColor(120, 52, 0));
        p.setPen(QPen(QColor(255, 250, 200, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 6, 6);
        style.fill = QColor(176, 14, 24);
        style.outline = QColor(255, 250, 225);
        style.outlineWidth = 1.6;
    } else {
        DrawButtonFace(p, r, 8, QColor(104, 110, 120), QColor(50, 54, 62), QColor(30, 32, 36));
        style.fill = QColor(192, 196, 204);
        style.outline = QColor(0, 0, 0, 90);
        style.outlineWidth = 1;
    }
    DrawFittedText(p, word, r.adjusted(6, 12, -6, -12), style, size.width() * 0.8);
}

void CloseCross(QPainter& p, QSizeF size, bool hover) {
    const QRectF r(0, 0, size.width(), size.height());
    if (hover)
        DrawButtonFace(p, r, 4, QColor(255, 120, 100), QColor(200, 20, 20), QColor(110, 0, 0));
    else
        DrawButtonFace(p, r, 4, QColor(196, 92, 80), QColor(130, 30, 26), QColor(80, 10, 8));
    const qreal m = size.width() * 0.3;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(m, m), QPointF(size.width() - m, size.height() - m));
    p.drawLine(QPointF(size.width() - m, m), QPointF(m, size.height() - m));
}

// The warehouse button of the props: a small chest beside its caption.
void WarehouseButton(QPainter& p, QSizeF size, bool hover) {
    const QRectF r(0, 0, size.width(), size.height());
    if (hover)
        DrawButtonFace(p, r, 6, QColor(255, 214, 120), QColor(200, 120, 30), QColor(110, 56, 10));
    else
        DrawButtonFace(p, r, 6, QColor(170, 112, 60), QColor(96, 54, 22), QColor(60, 30, 8));
    const QRectF chest(5, size.height() * 0.3, 13, size.height() * 0.42);
    p.setPen(QPen(QColor(70, 34, 8), 1));
    p.setBrush(QColor(214, 150, 60));
    p.drawRoundedRect(chest, 1.5, 1.5);
    p.setBrush(QColor(160, 96, 36));
    p.drawRoundedRect(QRectF(chest.left(), chest.top() - 3, chest.width(), 5), 2, 2);
    p.setBrush(QColor(250, 220, 90));
    p.drawRect(QRectF(chest.center().x() - 1.5, chest.top() + 1, 3, 3.5));
    TextStyle style;
    style.fill = hover ? QColor(90, 36, 0) : QColor(255, 236, 190);
    style.embolden = 0.03;
    style.outline = hover ? QColor(255, 250, 220, 140) : QColor(0, 0, 0, 110);
    style.outlineWidth = 1;
    DrawFittedText(p, "仓库", QRectF(20, size.height() * 0.2, size.width() - 24, size.height() * 0.6), style,
                   size.height() * 0.55);
}

}  // namespace

void AddButtons(Catalogue& c) {
    // Command buttons: entry 2k is the normal picture of a button, 2k + 1 its hover picture; entries 4 to 7
    // are the start button's two pairs. Large ids 101 + i; small ones (0.78125) 379 + i from entry 2, the
    // send button keeping its large pictures 101 and 102 on both screens.
    const QString captions[10] = {"发送", "聊天", "开始", "继续", "设置",
                                  "隐藏", "本局", "历史", "规则", "退出"};
    for (int i = 0; i < 20; ++i) {
        const Palette& palette = i % 2 ? kCommandHover : kCommand;
        const QSize large = i < 2 ? QSize(50, 30) : QSize(60, 30);
        c.AddId(101 + i, large, Caption(captions[i / 2], palette));
        if (i >= 2) c.AddId(379 + i, QSize(47, 23), Caption(captions[i / 2], palette));
    }

    // Claim buttons: three pictures per button (normal, lit, a third state that has no picture); 141 + i
    // up to entry 8, 144 + i from entry 9.
    const QString words[5] = {"吃", "碰", "杠", "胡", "过"};
    for (int button = 0; button < 5; ++button) {
        for (int state = 0; state < 2; ++state) {
            const int entry = 3 * button + state;
            const int id = entry <= 8 ? 141 + entry : 144 + entry;
            const QString word = words[button];
            c.AddId(id, QSize(50, 71),
                    [word, state](QPainter& p, QSizeF s) { ClaimButton(p, s, word, state == 1); });
        }
    }

    // Dialog buttons 130-137: OK and its hover picture, Cancel and its hover picture, then the toggles of the
    // sound settings, each naming what its next click does.
    c.AddId(130, QSize(67, 27), Caption("确定", kDialog));
    c.AddId(131, QSize(67, 27), Caption("确定", kDialogHover));
    c.AddId(132, QSize(67, 27), Caption("取消", kDialog));
    c.AddId(133, QSize(67, 27), Caption("取消", kDialogHover));
    c.AddId(134, QSize(67, 27), Caption("关闭", kDialogOff));
    c.AddId(135, QSize(67, 27), Caption("开启", kDialogOn));
    c.AddId(136, QSize(67, 27), Caption("普通话", kDialog));
    c.AddId(137, QSize(67, 27), Caption("方言", kDialog));

    // The exit dialog's leave and stay buttons.
    c.AddId(606, QSize(70, 37), Caption("确定", kDialog));
    c.AddId(607, QSize(70, 37), Caption("取消", kDialog));

    c.AddId(450, QSize(54, 31), [](QPainter& p, QSizeF s) { WarehouseButton(p, s, false); });
    c.AddId(451, QSize(54, 31), [](QPainter& p, QSizeF s) { WarehouseButton(p, s, true); });
    c.AddId(550, QSize(21, 21), [](QPainter& p, QSizeF s) { CloseCross(p, s, false); });
    c.AddId(551, QSize(21, 21), [](QPainter& p, QSizeF s) { CloseCross(p, s, true); });
}

}  // namespace artwork
