// A Runtime built from fakes: the manual clock, a recorded end of the program, recorded message boxes and a
// fixed random seed.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "platform/Runtime.h"
#include "support/ManualClock.h"

namespace tovrak::test {

class RecordingExit final : public ProgramExit {
public:
    void Exit(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

class RecordingBoxes final : public MessageBoxes {
public:
    struct Box {
        QString text, title;
        Icon icon;
    };
    void Show(const QString& text, const QString& title, Icon icon) override {
        shown.push_back({text, title, icon});
        if (onShow) onShow();
    }
    std::vector<Box> shown;
    std::function<void()> onShow;
};

// Owns every fake and a temporary program folder, with the user's data folder inside it (not yet made).
struct TestRuntime {
    explicit TestRuntime(std::uint32_t seed = 12345)
        : random(seed), rt(clock, exit, boxes, random, folder.path()) {
        rt.dataFolder = folder.filePath(QStringLiteral("userdata"));
    }

    bool Ended() const { return rt.Ended(); }

    QTemporaryDir folder;
    ManualClock clock;
    RecordingExit exit;
    RecordingBoxes boxes;
    Random random;
    Runtime rt;
};

}  // namespace tovrak::test
