// palette: every colour of the client, named by its role. Drawing code names a colour from
// here (palette::kOutline) instead of declaring its own; a colour with one use still lives
// here, under the widget that uses it, so one look shows the whole house.
#pragma once

#include <raylib.h>  // Color

namespace quillfen::palette {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Neutrals.
inline constexpr Color kWhite{255, 255, 255, 255};  // texts on dark ground, fields, knobs, texture tints
inline constexpr Color kBlack{0, 0, 0, 255};        // the text caret
inline constexpr Color kTransparent{0, 0, 0, 0};    // no fill
inline constexpr Color kInk{43, 42, 40, 255};       // texts and outlines on light card and input grounds
inline constexpr Color kOutline{57, 57, 66, 255};   // outlines, borders and headings; the Normal rarity
inline constexpr Color kPlaceholder{120, 112, 100, 255};  // a missing texture or card art

// Grounds.
inline constexpr Color kTable{89, 153, 106, 255};        // the table green behind every scene and page
inline constexpr Color kPanel{240, 232, 210, 255};       // light panels: lists, tooltips, chat, leaders
inline constexpr Color kPanelHover{246, 241, 228, 255};  // a light panel's row under the mouse
inline constexpr Color kVeil{0, 0, 0, 230};              // dark veils behind texts and windows, text shadows
inline constexpr Color kBackdrop{0, 0, 0, 215};          // the loader's backdrop, the leaders' lines
inline constexpr Color kSoftShadow{0, 0, 0, 96};         // card shadows, slider tracks
inline constexpr Color kIdleVeil{0, 0, 0, 196};          // a gallery recipe chip not under the mouse

// Meanings.
inline constexpr Color kPositive{14, 150, 34, 255};  // confirm, won, connected, marked, an attack bonus
inline constexpr Color kPositiveHover{11, 120, 27, 255};
inline constexpr Color kPositiveBorder{7, 75, 17, 255};
inline constexpr Color kDanger{212, 21, 59, 255};        // errors, lost, refuse, a debuff
inline constexpr Color kCaution{194, 63, 16, 255};       // a shortfall, disconnected, a debuff figure
inline constexpr Color kAction{26, 84, 171, 255};        // the standard button, bars
inline constexpr Color kActionTint{26, 84, 171, 25};     // a list row picked out
inline constexpr Color kNotice{235, 213, 16, 255};       // pass and back buttons
inline constexpr Color kHint{193, 208, 232, 255};        // hints, captions, hover rims
inline constexpr Color kDropTarget{179, 59, 157, 100};   // where a held thing may drop; the turn's side
inline constexpr Color kGold{192, 129, 55, 255};         // gold, prices, wooden bands, card backs
inline constexpr Color kGoldVeil{192, 129, 55, 127};     // the debug overlay's ground
inline constexpr Color kWood{153, 103, 44, 255};         // a craft item's panel ground
inline constexpr Color kLightHover{216, 216, 216, 255};  // a light button under the mouse

// A card's attack and debuff: on its face (and the effects that change them), and as
// figures in lists and round results.
inline constexpr Color kAttack = kPositive;
inline constexpr Color kDebuff = kDanger;
inline constexpr Color kAttackFigure = kTable;
inline constexpr Color kDebuffFigure = kCaution;

// The match's label boxes (and the toolkit's label).
inline constexpr Color kLabelBox{38, 44, 54, 255};
inline constexpr Color kLabelInner{103, 107, 114, 255};

// Card faces: the ground their gradient starts from, a Hero's and the rest.
inline constexpr Color kFaceHero{178, 207, 211, 255};
inline constexpr Color kFace{241, 234, 214, 255};

// Window bodies: the corners of their gradient.
inline constexpr Color kWindowTopLeft{192, 185, 168, 255};
inline constexpr Color kWindowBottomLeft = kFace;
inline constexpr Color kWindowBottomRight{216, 208, 189, 255};
inline constexpr Color kWindowTopRight{243, 236, 219, 255};

// Picture tiles (craft items): the corners of their wooden ground.
inline constexpr Color kTileTopLeft = kGold;
inline constexpr Color kTileBottomLeft{172, 116, 49, 255};
inline constexpr Color kTileBottomRight{198, 141, 75, 255};
inline constexpr Color kTileTopRight{201, 147, 85, 255};

// Scroll panels.
inline constexpr Color kScrollGround{245, 245, 245, 255};
inline constexpr Color kScrollTrack{181, 193, 194, 255};
inline constexpr Color kScrollCorner{201, 201, 201, 255};
inline constexpr Color kScrollThumb{131, 131, 131, 255};
inline constexpr Color kScrollThumbHover{91, 178, 217, 255};
inline constexpr Color kScrollThumbPressed{4, 146, 199, 255};

// The bid window's bar, left to right.
inline constexpr Color kBidBarStart{102, 57, 49, 255};
inline constexpr Color kBidBarMiddle{91, 51, 44, 255};
inline constexpr Color kBidBarEnd{81, 45, 39, 255};

}  // namespace quillfen::palette
