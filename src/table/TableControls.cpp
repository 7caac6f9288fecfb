// The table window's controls as a model, in their design state.
#include "table/TableControls.h"

namespace tovrak {

namespace {

SpriteArray& DesignTileImages(SpriteLayer& pic1) {
    SpriteArray& a = pic1.AddImageArray(QStringLiteral("MJ_Image"));
    Sprite& s = a[0];
    s.SetStretch(true);
    s.Move(0, 0, 52, 59);
    s.SetVisible(false);
    return a;
}

}  // namespace

TableControls::TableControls() : MJ_Image(DesignTileImages(Pic1)) {}

}  // namespace tovrak
