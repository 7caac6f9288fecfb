// What the end of a hand does to the table as its frames come: each seat's hand-over (its coins, and after
// the fourth the drawn-hand sheet), each seat's result line (after the fourth the score sheet) and the
// ready marks of the seats that are ready for the next hand.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "protocol/HandEndCommands.h"
#include "state/HandResults.h"

namespace tovrak {

class Client;

// The hand-over of the seat of wind bit `seat`: the hold-back armed, its sheet lists cleared, its coins for
// the hand kept; the fourth of a hand with no coins won or lost lays out the drawn-hand sheet. capFlag is
// kept under wealth doubling.
void SettleSeat(Client& c, const HandOverReport& handOver);

// The drawn hand's sheet, or, while the plug-in runs, the plug-in's turn to prepare it.
void ShowDrawnHandSheet(Client& c);

// The result line of a seat, its fields and the result text; the fourth of a hand lays out the score sheet
// or hands it to the plug-in.
void TakeResultLine(Client& c, const HandResultReport& line);

// A shown ready mark goes up beside the seat whose account it names, when that seat shows a name.
void ShowReadyMark(Client& c, const ReadyMarkReport& mark);

}  // namespace tovrak
