// The picture catalogue of the generator and the drawing helpers its painters share: fonts, fitted text,
// colours and gradients.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace artwork {

// Draws one picture onto a transparent canvas of the picture's size.
using DrawFn = std::function<void(QPainter&, QSizeF)>;

struct Picture {
    QString name;  // the resource name without ".png": the id as decimal text, or a design name
    QSize size;
    DrawFn draw;
};

// Every picture the build carries. Ids are what the id tables and the fixed loads of the client address;
// named pictures are design pictures that no id table holds (table backgrounds and the like).
class Catalogue {
public:
    void AddId(int id, QSize size, DrawFn draw) { Add(QString::number(id), size, std::move(draw)); }
    void Add(const QString& name, QSize size, DrawFn draw);
    const std::vector<Picture>& Pictures() const { return pictures_; }

private:
    std::vector<Picture> pictures_;
};

// One function per family of pictures; each adds its pictures to the catalogue.
void AddTiles(Catalogue& catalogue);
void AddButtons(Catalogue& catalogue);
void AddDice(Catalogue& catalogue);
void AddAvatars(Catalogue& catalogue);
void AddBubbles(Catalogue& catalogue);
void AddCompasses(Catalogue& catalogue);
void AddDesigns(Catalogue& catalogue);  // the named design pictures, the table backgrounds among them
void AddTables(Catalogue& catalogue);
void AddResultBoards(Catalogue& catalogue);  // the Score and Hero windows' pictures
void AddSpeechBubbles(Catalogue& catalogue);  // the quick phrases' bubbles beside the seats
void AddChatPanels(Catalogue& catalogue);     // the chat log's and the quick-phrase window's backgrounds
void AddFrameAndDialogs(Catalogue& catalogue);  // the window frame, the exit and rules dialogs' pictures

// --- shared drawing helpers -------------------------------------------------------------------------------

// The CJK face every Chinese text is drawn with (the font has one weight; Bold adds an outline stroke).
QString CjkFamily();
QFont CjkFont(qreal pixelSize);

struct TextStyle {
    QColor fill = Qt::black;
    qreal embolden = 0;                // extra stroke in the fill colour, as a fraction of the glyph height
    QColor outline = Qt::transparent;  // a halo drawn under the glyphs
    qreal outlineWidth = 0;            // in pixels of the canvas at the painter's scale
    bool keepAspect = true;            // false stretches the glyphs to fill the box
};

// Draws the text's glyph outlines centred on their ink in the box, as large as fits, and never larger than
// a font of maxEm pixels when that is given (so captions of different lengths share one size).
void DrawFittedText(QPainter& p, const QString& text, const QRectF& box, const TextStyle& style,
                    qreal maxEm = 0);

QColor Mix(const QColor& a, const QColor& b, qreal t);
QColor Shade(const QColor& c, qreal factor);  // factor > 1 lightens, < 1 darkens

// A vertical two-colour gradient over the rectangle.
QLinearGradient VerticalGradient(const QRectF& r, const QColor& top, const QColor& bottom);

// A rounded button face: body gradient, a bright rim on top, a dark outline.
void DrawButtonFace(QPainter& p, const QRectF& r, qreal radius, const QColor& top, const QColor& bottom,
                    const QColor& border);

}  // namespace artwork
