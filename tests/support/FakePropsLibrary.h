// Lays the fake props plug-in library out as plugin/tools/Farlow.so under a folder, as the game centre
// would beside the program, and opens the same file to reach its control panel.
#pragma once

#include <QString>

#include "support/FakePropsControl.h"

namespace tovrak::test {

class FakePropsLibrary {
public:
    enum class Kind { Good, OtherVersion, NoDestroy, NotALibrary };
    // Copies the kind's library to folder/plugin/tools/Farlow.so; a good one is opened for its control.
    FakePropsLibrary(const QString& folder, Kind kind = Kind::Good);
    ~FakePropsLibrary();
    FakePropsLibrary(const FakePropsLibrary&) = delete;
    FakePropsLibrary& operator=(const FakePropsLibrary&) = delete;

    // The control panel; only for Kind::Good.
    FakePropsControl& control() const { return *control_; }
    const QString& path() const { return path_; }

private:
    QString path_;
    void* handle_ = nullptr;
    FakePropsControl* control_ = nullptr;
};

}  // namespace tovrak::test
