#include "scenes/inventory/inventory_scene.hpp"

#include <utility>  // move

namespace quillfen {

InventoryScene::InventoryScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void InventoryScene::update(float) {}

void InventoryScene::render() {}

bool InventoryScene::is_applied(const AppState& state) const {
    return is_state<app_state::Inventory>(state);
}

}  // namespace quillfen
