/*
 * Picks the widest band reached by testing thresholds downwards: 1500 fails the first test and
 * takes the second set.
 */
#include "cards/board_scales.hpp"

namespace quillfen {

BoardScales board_scales(float width) {
    if (width >= 2000.0f)
        return BoardScales{0.6f, 0.65f, 0.35f, 0.78f};
    if (width >= 1500.0f)
        return BoardScales{0.5f, 0.55f, 0.3f, 0.66f};
    if (width >= 800.0f)
        return BoardScales{0.4f, 0.45f, 0.25f, 0.54f};
    return BoardScales{0.35f, 0.35f, 0.2f, 0.42f};
}

}  // namespace quillfen
