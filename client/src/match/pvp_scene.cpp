#include "match/pvp_scene.hpp"

#include <utility>  // move

namespace quillfen {

PvpScene::PvpScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void PvpScene::update(float) {}

void PvpScene::render() {}

bool PvpScene::is_applied(const AppState& app) const {
    return is_state<app_state::Pvp>(app);
}

}  // namespace quillfen
