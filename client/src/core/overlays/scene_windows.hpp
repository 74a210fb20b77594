// scene_windows: the rule that keeps a scene's windows from outliving it. Every window but
// App's own two ("app_leaders" and "warning") belongs to the scene that was active when it
// opened; when another scene becomes active (a lost connection, a match found) those are
// closed, so a modal one cannot keep gui_layer raised and every button of the new scene dead.
#pragma once

#include <string_view>  // window ids

namespace quillfen {

struct RlBackend;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Windows of App itself, which survive a change of scene.
inline constexpr std::string_view kLeadersWindow = "app_leaders";
inline constexpr std::string_view kWarningWindow = "warning";

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// True for the ids of App's own windows.
bool is_app_window(std::string_view id);

// Closes every open window that is not App's own (modal ones lower gui_layer).
void close_scene_windows(RlBackend& backend);

}  // namespace quillfen
