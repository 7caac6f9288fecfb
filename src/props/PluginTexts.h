// The texts the props plug-in puts on the table by itself: its system lines in the chat log and the two-line
// message box, and its floating texts in LbProp, which TimerProp takes away again.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace tovrak {

class ChatServices;
class Client;

// Columns of the chat log that the props side's lines wrap at, and the characters of a system line that the
// two-line message box shows.
inline constexpr int PropsLogColumns = 44;
inline constexpr int SystemLineBoxChars = 45;

// The text at the end of the chat log, wrapped at PropsLogColumns, the log scrolled to its last line.
void AddPropsLogLine(ChatServices& chat, const QString& text);

// A system line of the plug-in: whole into the chat log, its first 45 characters into the message box.
void AddSystemMessage(Client& c, const QString& text);

// The plug-in's floating text in LbProp. rect is width, height, left and top; style the timer's interval in
// ms, the timer events the text stays, the font size, the colour (a BGR number) and the alignment (0 left,
// 1 right, 2 centred). Missing or out-of-range style numbers keep the label's own look, and without both
// timing numbers at 1 or more the text stays until LbProp is next used. A rectangle with a negative or
// non-finite number shows nothing.
void ShowFloatingText(Client& c, const QString& text, const std::vector<double>& rect,
                      const std::vector<std::int32_t>& style);

}  // namespace tovrak
