// The table window's controls as a model: the table picture Pic1 and the sprites on it, built in their design
// state without any window, so logic and tests drive them directly; the window shows Pic1 on a SpriteSurface.
#pragma once

#include "platform/Sprites.h"

namespace tovrak {

struct TableControls {
    TableControls();
    TableControls(const TableControls&) = delete;
    TableControls& operator=(const TableControls&) = delete;

    // The table picture: 1024 x 768 pixels in the design. Its controls are added in the constructor in their
    // design z-order, the lowest first; the layout creates the further elements of each array.
    SpriteLayer Pic1{1024, 768};

    // The 144 tile images, one per physical tile. Element 0 is designed hidden, stretched, 52 x 59.
    SpriteArray& MJ_Image;
};

}  // namespace tovrak
