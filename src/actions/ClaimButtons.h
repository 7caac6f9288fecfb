// Putting the claim buttons back: every place that ends or clears an offer does it through here, in the
// combination it needs.
#pragma once

namespace tovrak {

class Client;

// What a reset does to each claim button; the parts combine with |.
namespace ClaimReset {
enum : unsigned {
    Plain = 1,    // back to its plain (unlit) picture
    Hide = 2,     // hidden
    Disable = 4,  // takes no clicks
};
}  // namespace ClaimReset

void ResetClaimButtons(Client& c, unsigned how);

}  // namespace tovrak
