// The program's browser pane: the browser engine is a library of its own, loaded only when a pane first has
// a web page to show, so a table that never shows one never pays for the engine.
#pragma once

#include <memory>

#include "platform/BrowserPane.h"

namespace tovrak {

// The engine library's file, beside the program.
inline constexpr const char* EngineLibraryName = "libtovrak_webengine.so";

// What the engine library exports: a pane whose widget is made a child of `frame`, or null when the engine
// cannot start in this process.
inline constexpr const char* OpenEnginePaneSymbol = "tovrak_OpenEnginePane";
using OpenEnginePaneFunction = BrowserPane* (*)(QWidget* frame);

// A pane that shows an empty frame until its first web address, then loads the library at `enginePath` (an
// absolute path, loaded once for the whole process and never unloaded) and hands every navigation to the
// engine's pane inside the frame. Addresses that are not web pages, a library that cannot be loaded and an
// engine that cannot start are navigation errors.
std::unique_ptr<BrowserPane> OpenLoadedBrowserPane(const QString& enginePath);

}  // namespace tovrak
