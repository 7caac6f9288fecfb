// Named design pictures: pictures of the windows that no id table holds, loaded as ":/pictures/<name>.png".
// To add one: write its painter (here, or in a file of its own for a large family), register it below
// with its name and pixel size, and the next build draws it; the gallery lists it after the ids.
#include "Artwork.h"

namespace artwork {

void AddDesigns(Catalogue& catalogue) {
    // catalogue.Add("clock", QSize(80, 37), [](QPainter& p, QSizeF size) { ... });
    (void)catalogue;
}

}  // namespace artwork
