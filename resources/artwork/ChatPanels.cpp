// The chat windows' backgrounds: the chat log (Talk, 320 x 182) and the quick-phrase window (huifu,
// 317 x 170). Each is a jade panel with a gold rim, a recessed field where its list stands (8 from the edges,
// 26 above the foot) and a small lacquer button face under its close label (46 from the right, 22 from the
// foot, 36 x 16).
#include <QPainterPath>

#include "Artwork.h"
#include "table/DesignPictures.h"

namespace artwork {
namespace {

const QColor kGold(201, 164, 82);

void ChatPanel(QPainter& p, QSizeF size, const QString& motto) {
    const QRectF r(0, 0, size.width(), size.height());
    p.setPen(Qt::NoPen);
    p.setBrush(VerticalGradient(r, QColor(52, 104, 72), QColor(20, 52, 34)));
    p.drawRect(r);
    // A faint lattice, as carved into a screen.
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    for (qreal x = -size.height(); x < size.width(); x += 14) {
        p.drawLine(QPointF(x, 0), QPointF(x + size.height(), size.height()));
        p.drawLine(QPointF(x + size.height(), 0), QPointF(x, size.height()));
    }
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    p.setPen(QPen(Shade(kGold, 0.7), 1));
    p.drawRoundedRect(r.adjusted(4.5, 4.5, -4.5, -4.5), 4, 4);

    // The list's field, sunk a little below the panel.
    const QRectF field(7, 7, size.width() - 14, size.height() - 32);
    p.setPen(QPen(QColor(10, 30, 18), 1));
    p.setBrush(QColor(244, 241, 228));
    p.drawRect(field);

    // The motto at the foot, left of the close button.
    TextStyle style;
    style.fill = QColor(226, 204, 140);
    DrawFittedText(p, motto, QRectF(12, size.height() - 21, 120, 14), style);

    const QRectF close(size.width() - 46, size.height() - 22, 36, 16);
    DrawButtonFace(p, close, 4, QColor(150, 40, 30), QColor(80, 14, 10), kGold);
}

}  // namespace

void AddChatPanels(Catalogue& c) {
    namespace d = tovrak::DesignPictures;
    c.Add(d::ChatLog.name, QSize(d::ChatLog.width, d::ChatLog.height),
          [](QPainter& p, QSizeF s) { ChatPanel(p, s, QStringLiteral("以牌会友 文明聊天")); });
    c.Add(d::QuickPhrases.name, QSize(d::QuickPhrases.width, d::QuickPhrases.height),
          [](QPainter& p, QSizeF s) { ChatPanel(p, s, QStringLiteral("双击短语即可发送")); });
}

}  // namespace artwork
