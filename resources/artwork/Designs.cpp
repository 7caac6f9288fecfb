// Named design pictures: pictures of the windows that no id table holds, loaded as ":/pictures/<name>.png".
// To add one, write its painter here and register it in AddDesigns with its name and pixel size.
#include "Artwork.h"

namespace artwork {

void AddDesigns(Catalogue& catalogue) {
    // For example: catalogue.Add("clock", QSize(80, 37), DrawClock);
    (void)catalogue;
}

}  // namespace artwork
