// card_size: the size of a card at scale 1, in pixels: its composed face is this big, and a
// card drawn, laid out or hit-tested at scale s covers this times s, centred on its position.
#pragma once

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

inline constexpr float kCardWidth = 256.0f;
inline constexpr float kCardHeight = 392.0f;

// The same in whole pixels, for the face texture.
inline constexpr int kCardFaceWidth = static_cast<int>(kCardWidth);
inline constexpr int kCardFaceHeight = static_cast<int>(kCardHeight);

}  // namespace quillfen
