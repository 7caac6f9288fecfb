// Putting the claim buttons back.
#include "actions/ClaimButtons.h"

#include "client/Client.h"

namespace tovrak {

// Passing 0 leaves all the buttons as they are.
void ResetClaimButtons(Client& c, unsigned how) {
    for (int i = 0; i < ClaimButton::Count; ++i) {
        Sprite& button = c.controls.Operation[i];
        if (how & ClaimReset::Hide) button.SetVisible(false);
        if (how & ClaimReset::Disable) button.SetEnabled(false);
        // A button's lit picture follows its plain one, so button 2 takes 6 here and 7 in
        // LightButton.
        if (how & ClaimReset::Plain)
            LoadGifResource(*c.pictureSource, c.pictures.ClaimButtonImageIds(3 * i), button);
    }
}

}  // namespace tovrak
