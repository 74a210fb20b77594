#include "scenes/market/market_scene.hpp"

#include <utility>  // move

namespace quillfen {

MarketScene::MarketScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void MarketScene::update(float) {}

void MarketScene::render() {}

bool MarketScene::is_applied(const AppState& state) const {
    return is_state<app_state::Market>(state);
}

}  // namespace quillfen
