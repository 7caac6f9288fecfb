// What the end of a hand does to the table as its frames come: each seat's hand-over (its coins, and after
// the fourth the drawn-hand sheet), each seat's result line (after the fourth the score sheet) and the
// ready marks of the seats that are ready for the next hand.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "actions/ScoreSheet.h"
#include "protocol/HandEndCommands.h"
#include "state/HandResults.h"

namespace tovrak {

class Client;

// The hand-over of a seat: the hold-back armed, its sheet lists cleared, its coins for the hand kept; the
// fourth of a hand with no coins won or lost lays out the drawn-hand sheet, followed by `next`. The cap flag
// is kept under wealth doubling.
void SettleHandOver(Client& c, const HandOverReport& handOver, NextHandStep next);
// At a player's table, with the next-hand count-down.
void SettleSeat(Client& c, const HandOverReport& handOver);

// The drawn hand's sheet, followed by `next`; or, while the plug-in runs, the plug-in's turn to prepare it.
void ShowDrawnHandSheet(Client& c, NextHandStep next);

// How a table lays out the hand's score sheet once the four result lines are in.
using SheetStep = void (*)(Client& c);
// The result line of a seat, its fields and the result text; the fourth of a hand lays out the score sheet
// by `layOut` or hands it to the plug-in.
void TakeResultLineBy(Client& c, const HandResultReport& line, SheetStep layOut);
// At a player's table, where the table actions lay the sheet out.
void TakeResultLine(Client& c, const HandResultReport& line);

// A shown ready mark goes up beside the seat whose account it names, when that seat shows a name.
void ShowReadyMark(Client& c, const ReadyMarkReport& mark);

}  // namespace tovrak
