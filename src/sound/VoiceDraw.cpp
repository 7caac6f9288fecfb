// The random draw of the seats' voices: a voice number per seat, no number twice while free ones remain,
// and the variant each number gives in the regional and the standard voice set.
#include "sound/VoiceDraw.h"

namespace tovrak {

int DrawVoice(Random& random, std::array<bool, 6>& used, int count) {
    int v = random.Below(count);
    if (used[static_cast<std::size_t>(v)]) {
        for (int free = 0; free < count; ++free) {
            if (!used[static_cast<std::size_t>(free)]) {
                v = free;
                break;
            }
        }
    }
    used[static_cast<std::size_t>(v)] = true;
    return v;
}

}  // namespace tovrak
