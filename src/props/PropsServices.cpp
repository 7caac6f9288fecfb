// The plain props procedures: what the table window gets of props while no plug-in can be loaded.
#include "props/PropsServices.h"

#include "client/Client.h"

namespace tovrak {

void PlainPropsServices::InitProps(Client& c) {
    c.controls.Bank.SetVisible(true);
    c.props.PropsState = PropsStates::Unavailable;
}

}  // namespace tovrak
