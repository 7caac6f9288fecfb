// The table window's life: loading it takes over from the lobby and starts the connection, resizing reacts
// to minimising and restoring, unloading ends the program.
#pragma once

#include <QString>

namespace tovrak {

class Client;
class FormWindow;

struct StartUpInput {
    // The lobby's text, as one string.
    QString commandLine;
    // The primary screen's size in pixels.
    int screenWidth = 1024;
    int screenHeight = 768;
};

// The title the lobby's window has once start-up is over, unless the automatic-play launch keeps the one
// the command line gave.
QString DefaultLobbyTitle();

// The screen fit of start-up: window size and frame, Pic1's place, the layout scale and, on a small screen,
// the small background and the smaller message lines.
void FitToScreen(Client& c, FormWindow& form, int screenWidth, int screenHeight);

// The first half of the table's layout, with the window's flags it starts from: no command button pressed
// but the third, no seat draw or hand sheet pending, the status tail armed and the plug-in's sheet not
// begun. The id tables are filled.
void StartLayout(Client& c);

// The table name in the location strip: smaller on the small screen, and smaller again when it is long.
void ShowTableName(Client& c, const QString& name);

// Refuses a second instance, a client that cannot take the instance lock, and an empty command line, fits the
// window to the screen, starts sound and lays out the table, reads the command line, builds the login frame,
// starts the connection, checks the lobby, shows the window and makes it findable by the lobby. A run-time
// error on the way restores the lobby window and ends the program.
void Form_Load(Client& c, FormWindow& form, const StartUpInput& input);

// After a real minimise or restore, and on the first show (never on a plain change of size).
void Form_Resize(Client& c, FormWindow& form);

// The window closes: everything is put away and the program ends.
void Form_Unload(Client& c, FormWindow& form);

}  // namespace tovrak
