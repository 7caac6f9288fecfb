// The player's answers to a claim offer by mouse: the five claim buttons, the chi and gang choice images and
// the right click on the bare table, which passes.
#pragma once

namespace tovrak {

class Client;

// Claim button `index` (0 chi, 1 peng, 2 gang, 3 hu, 4 pass) clicked: taken only while it is on offer, the
// table is active and the player has not decided yet. The claim goes out (chi and gang through their
// choices), the own call is spoken, the buttons go back to their plain pictures and take no more clicks.
void Operation_Click(Client& c, int index);

// Chi choice image `index` (0 to 5) clicked: the option it shows (two images an option) goes out.
void Chi_Click(Client& c, int index);

// Gang choice image `index` (0 to 4) clicked: its candidate is classified again from the own row as an added,
// concealed or exposed gang and goes out; one that fits none sends nothing.
void Gang_Click(Client& c, int index);

// A mouse button released over the bare table: the right one passes while the pass button is up and the
// player has not decided.
void Pic1_MouseUp(Client& c, int button, int shift, float x, float y);

// Connects the claim buttons', the choice images' and the bare table's events to the handlers above, each
// run as an entry point.
void InstallClaimEvents(Client& c);

}  // namespace tovrak
