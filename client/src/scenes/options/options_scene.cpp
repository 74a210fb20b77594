#include "scenes/options/options_scene.hpp"

#include <utility>  // move

namespace quillfen {

OptionsScene::OptionsScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void OptionsScene::update(float) {}

void OptionsScene::render() {}

bool OptionsScene::is_applied(const AppState& state) const {
    return is_state<app_state::Options>(state);
}

}  // namespace quillfen
