// Reading the lobby's command line: up to 15 "$"-ended fields, or the observer form of five fields and the
// user id of the player to watch. A pure function of the text, so every form of it can be tested alone.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace tovrak {

// The fields as the lobby passed them. A field the text does not reach keeps its default (empty, 0).
struct CommandLineFields {
    // The text, trimmed of blanks, was empty: the program was not started by the lobby.
    bool Empty = false;
    // The text does not end with "$": five fields followed by the watched player's user id.
    bool ObserverMode = false;
    // How many fields were read and stored (0 to 15). When Error is set, the fields before the failing one.
    int FieldsRead = 0;

    QString Account;                   // 1
    QString LoginKey;                  // 2: a secret, never logged or shown
    QString ServerHost;                // 3
    std::uint16_t ServerPort = 0;      // 4
    QString TableName;                 // 5
    std::int16_t ConnectionMode = 0;   // 6: 0 direct, 5 through a SOCKS5 proxy
    QString ProxyHost;                 // 7
    std::uint16_t ProxyPort = 0;       // 8
    QString ProxyUser;                 // 9
    QString ProxyPassword;             // 10: a secret, never logged or shown
    bool SpecialLaunch = false;        // 11: its value is 1
    QString LobbyTitle;                // 12
    QString CaptionText;               // 13
    std::int16_t PropsEnabledArg = 0;  // 14
    std::int16_t PropsInitArg = 0;     // 15
    double WatchedUserId = 0;          // observer form: the number after field 5

    // Set when a field could not be read (a number that is not one, or out of range); it names the field,
    // never its content. The program then ends through the start-up error trap.
    std::optional<QString> Error;
};

CommandLineFields ReadCommandLine(const QString& text);

// The number a text holds as a whole (blanks around it allowed, a fraction rounded half to even), or none:
// the strict conversion, under which an empty text is no number.
std::optional<double> NumberOf(const QString& text);
// The number at the start of the text, 0 when there is none: the lenient conversion.
double LeadingNumber(const QString& text);

}  // namespace tovrak
