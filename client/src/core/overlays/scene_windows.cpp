/*
 * Tells App's windows from a scene's by id alone and closes the latter.
 */
#include "core/overlays/scene_windows.hpp"

#include <string>  // ids
#include <vector>  // ids to close

#include "toolkit/rl_backend.hpp"

namespace quillfen {

bool is_app_window(std::string_view id) {
    return id == kLeadersWindow || id == kWarningWindow;
}

void close_scene_windows(RlBackend& backend) {
    // The ids are copied first so that no window is closed while the loop still walks
    // backend.windows.
    std::vector<std::string> ids;
    for (const auto& [id, window] : backend.windows) {
        if (!is_app_window(id))
            ids.push_back(id);
    }
    for (const std::string& id : ids)
        backend.gui_close_window(id);
}

}  // namespace quillfen
