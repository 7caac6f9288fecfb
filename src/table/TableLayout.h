// The one-time layout of the table window: LayoutTable1 (the rims, the seats' widgets and the command
// buttons, with LayoutSeatLabels) and LayoutTable2 (the clock, claim buttons, tile images, message box, chat
// box and indicators), for the 1024 x 768 design scaled by ScaleX and ScaleY.
#pragma once

#include "table/TableView.h"

namespace tovrak {

// Runs once at start-up, after ScaleX and ScaleY are fixed and InitImageIds has filled the id tables, on
// the design-time controls (LoadDesignPictures has run). Errors propagate to the caller's trap.
void LayoutTable1(const TableView& c);
// The seat labels and the location strip; called by LayoutTable1 once the label elements exist.
void LayoutSeatLabels(const TableView& c);
// Runs once, after LayoutTable1.
void LayoutTable2(const TableView& c);

}  // namespace tovrak
