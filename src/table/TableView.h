// The table as its layout and its painters see it: the table's state, the window's controls, the picture
// files and their id tables. The client hands out one over its own members.
#pragma once

namespace tovrak {

class PictureSource;
struct PictureTables;
struct TableControls;
struct TableState;

struct TableView {
    TableState& table;
    TableControls& controls;
    PictureSource& pictureSource;
    const PictureTables& pictures;
};

}  // namespace tovrak
