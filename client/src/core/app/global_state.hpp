// global_state: the record behind App's state lock: the application state, the loading
// stages, the texts shown in the warning and login windows, the online count and the
// game server's address. Readers get it as a copy (App::get_state); every change is an
// edit passed to App::alter_state.
#pragma once

#include <cstdint>   // counts and stages
#include <optional>  // optional texts
#include <string>    // texts

#include "core/app/app_state.hpp"
#include "core/app/stage_set.hpp"
#include "core/files/server_address.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The loading stages; loading is complete when all four are reached.
inline constexpr std::uint8_t kStageConnected = 0;
inline constexpr std::uint8_t kStageInitResponse = 1;
inline constexpr std::uint8_t kStageAssetsLoaded = 2;
inline constexpr std::uint8_t kStageServerSettings = 3;

struct GlobalState {
    // The player's id from the handshake response.
    std::optional<std::string> player_id;
    // Loading stages reached (the kStage* numbers).
    StageSet loaded_stages;
    // Text or translation key shown in the warning window.
    std::optional<std::string> error;
    // The server's last handshake refusal, shown by the login window.
    std::optional<std::string> handshake_error;
    std::uint64_t online_count = 0;
    AppState app_state = app_state::MainLoading{};
    // The game server's address, without port (replaced by App's start-up).
    IpAddress server_ip = IpAddress::loopback_v4();
    // Set when an init response arrived: the next update loads the assets bundle.
    bool load_assets = false;

    // True once all four loading stages are reached.
    bool all_stages_loaded() const {
        return loaded_stages.contains(kStageConnected) && loaded_stages.contains(kStageInitResponse) &&
               loaded_stages.contains(kStageAssetsLoaded) && loaded_stages.contains(kStageServerSettings);
    }

    bool operator==(const GlobalState&) const = default;
};

}  // namespace quillfen
