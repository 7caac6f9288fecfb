// The player's hand on the table: the pointer over the tile images and over the bare table picture, and a
// click on a tile, which discards, passes, or after a hu turns a face-down tile up.
#pragma once

namespace tovrak {

class Client;

// The pointer moves over tile image `index`: a tile of the own concealed row that may be discarded rises by
// 10 pixels (one at a time) and shows the hand pointer, while a hand runs and not in observer mode.
void MJ_Image_MouseMove(Client& c, int index);

// A mouse button (1 left, 2 right) goes down on tile image `index`. While a discard is due, a tile that may
// go is discarded (passing first when no request is pending); a right click on any other tile while the
// pass button is up passes; after a hu, a face-down tile turns up.
void MJ_Image_MouseDown(Client& c, int index, int button);

// The pointer moves over the bare table at (x, y) in table pixels: the command buttons lose their hover
// pictures, a raised tile not under the pointer goes down, the player card hides.
void Pic1_MouseMove(Client& c, int button, int shift, float x, float y);

// Connects the tile images' and the table picture's mouse events to the handlers above, each run as an
// entry point.
void InstallOwnTileEvents(Client& c);

}  // namespace tovrak
