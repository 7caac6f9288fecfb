// The control panel of the fake props plug-in library: what a test scripts the plug-in to answer, and
// every call it records. The library exports it; tests reach it through FakePropsLibrary.
#pragma once

#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "plugin/PropsPlugin.h"

class QWidget;

namespace tovrak::test {

struct FakePropsControl {
    // What Initdll and GetBaoInfo answer, and the layout GetBaoInfo fills (the library draws its two box
    // pictures into it when it starts).
    bool initdllResult = true;
    bool baoInfoResult = true;
    PropsBoxLayout layout;
    // Mails handed out by CheckSendBuff and GetSendBuff, oldest first.
    std::deque<PropsMail> mails;
    // GetScoreInfo answers 0 until scoreReadyAfter calls have asked, then 1 with these.
    int scoreReadyAfter = 0;
    std::array<QString, 4> scoreTexts;
    std::array<double, 4> scoreBonus{};
    std::array<std::array<QString, 4>, 2> scoreRecords;
    // A member (by name) that throws a std::runtime_error, or with throwUnknown an exception of no known
    // type.
    std::string throwIn;
    bool throwUnknown = false;
    // Runs inside Initdll, as a plug-in that pumps the event loop would.
    std::function<void()> duringInitdll;

    // Every call by member name and arguments (the key only as its length), objects made and destroyed,
    // the key and the window handed to Initdll, and the frames given to Rec_MSG.
    std::vector<std::string> calls;
    int created = 0;
    int destroyed = 0;
    QString key;
    QWidget* window = nullptr;
    std::vector<ServerFrame> received;
};

// The fake library's own export, beside the plug-in's three.
inline constexpr const char* FakePropsControlSymbol = "tovrak_fake_props_control";
using FakePropsControlFn = FakePropsControl* (*)();

}  // namespace tovrak::test
