// The props plug-in's services at the end of each scheduler tick, while its mailbox is on: the commands it
// queued for the client, the poll for its scores before the hand's sheet, and the treasure-box count-down.
#pragma once

namespace tovrak {

class Client;

// Kinds of command the plug-in hands the client (MailType).
namespace MailKind {
inline constexpr int SystemMessage = 0;
inline constexpr int FloatingText = 1;
inline constexpr int Frame = 2;
inline constexpr int AvatarClick = 3;
inline constexpr int Key = 4;
inline constexpr int AvatarHover = 5;
}  // namespace MailKind

// Scheduler ticks to one second of the treasure-box choice's count-down.
inline constexpr int BoxTicksPerSecond = 20;

// Step 11 of the tick. It returns early where the plug-in stopped running or the sheet was shown without it;
// the caller switches the scheduler on again either way.
void ServePropsPlugin(Client& c);

}  // namespace tovrak
