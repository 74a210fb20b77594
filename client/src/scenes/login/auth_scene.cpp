/*
 * Keeps the service registry it is given and reports itself applied exactly while the state is
 * AuthRequired.
 */
#include "scenes/login/auth_scene.hpp"

#include <utility>  // move

namespace quillfen {

AuthScene::AuthScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void AuthScene::update(float) {}

void AuthScene::render() {}

bool AuthScene::is_applied(const AppState& state) const {
    return is_state<app_state::AuthRequired>(state);
}

}  // namespace quillfen
