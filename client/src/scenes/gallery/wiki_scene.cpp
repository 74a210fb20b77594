/*
 * Ties the scene to the Wiki app state; the constructor takes over the service handle and looks
 * nothing up.
 */
#include "scenes/gallery/wiki_scene.hpp"

#include <utility>  // move

namespace quillfen {

WikiScene::WikiScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void WikiScene::update(float) {}

void WikiScene::render() {}

bool WikiScene::is_applied(const AppState& state) const {
    return is_state<app_state::Wiki>(state);
}

}  // namespace quillfen
