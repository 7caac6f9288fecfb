// The composition root's one decision: which implementation each of the client's seams gets in the
// program. Tests start from it and put their fakes in place of what they watch.
#pragma once

namespace tovrak {

class Client;

// The real socket, sound device, proxy and plug-in; the player's table of received commands (start-up puts
// the observer's in its place for an observer), the table actions, the time-out play, the leave and the chat
// as the program runs them; plain windows until the table window replaces them.
void UseProgramServices(Client& c);

}  // namespace tovrak
