// The client object; its services' interfaces are complete here, so it can let them go.
#include "client/Client.h"

#include "client/AutoPlay.h"
#include "client/ChatServices.h"
#include "client/LinkServices.h"
#include "client/ObserverServices.h"
#include "client/PopupWindows.h"
#include "client/PropsServices.h"
#include "client/ProxyConnector.h"
#include "client/ResultWindows.h"
#include "client/TableActions.h"
#include "client/TableInput.h"
#include "client/WindowServices.h"
#include "platform/SocketControl.h"

namespace tovrak {

Client::Client(Runtime& runtime) : rt(runtime) {}

Client::~Client() = default;

}  // namespace tovrak
