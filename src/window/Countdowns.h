// The two count-downs of the scheduler, stepped once a second of clock time while the table is active: the
// turn count-down, whose time-out plays for the player, and the ready count-down before the next hand.
#pragma once

namespace tovrak {

class Client;

// The F1 key: pressed for the player after too many consecutive time-outs.
inline constexpr int AwayKey = 112;

// The table reset before the next hand, once per hand (NewHandResetDone): hand data (as the mode's table of
// commands clears it), table and wall, seats and both frame rings.
void ResetForNextHandOnce(Client& c);
// The ready command 16 with Data(3) = 1.
void SendReady(Client& c);
// The re-seating banner: the other seats' winds cleared, the banner and its timer started, the second
// browser pane on the banner's page.
void ShowShuffleBanner(Client& c);

// Task 7 when it is due: one step of the turn count-down, or the time-out.
void TurnCountdownTask(Client& c);

// Task 8 when it is due: one step of the ready count-down; at 0 the table is reset once and ready is sent
// every second until another command switches the task off.
void ReadyCountdownTask(Client& c);

}  // namespace tovrak
