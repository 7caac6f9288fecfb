// The browser pane of the program: Qt WebEngine behind the BrowserPane seam. Only the executable links it,
// so the client library and the tests stay free of the browser engine.
#pragma once

#include <memory>

#include "platform/BrowserPane.h"

namespace tovrak {

// A factory for Client::openBrowserPane.
std::unique_ptr<BrowserPane> OpenWebEnginePane();

}  // namespace tovrak
