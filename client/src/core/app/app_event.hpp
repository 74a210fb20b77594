// app_event: AppEvent, a request that another thread or a scene leaves for the frame
// loop on App::events (a first-in first-out queue). App::update takes every queued event
// out once per frame and handles them in order on the main thread.
#pragma once

#include <cstdint>   // counts
#include <optional>  // the loader caption
#include <string>    // names and keys
#include <variant>   // the tagged value

#include "model/rarity.hpp"  // a gained card's rarity

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

namespace app_event {

// Plays the named sound of the assets bundle at the volume (an unknown name plays nothing).
struct Sound {
    std::string name;
    float volume = 1.0f;
};

// Shows the loading indicator, not cancellable, with the translation of text as caption.
struct ShowLoader {
    std::optional<std::string> text;
};

// A craft item gained: added to the local inventory and flown in.
struct ItemAdded {
    std::string id;
    std::uint64_t count = 0;
};

// A card gained: the catalogue card `key` in `rarity`, added and flown in.
struct CardAdded {
    std::string key;
    Rarity rarity = Rarity::Normal;
};

}  // namespace app_event

// The variants in this order.
using AppEvent =
    std::variant<app_event::Sound, app_event::ShowLoader, app_event::ItemAdded, app_event::CardAdded>;

}  // namespace quillfen
