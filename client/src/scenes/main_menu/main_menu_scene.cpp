#include "scenes/main_menu/main_menu_scene.hpp"

#include <utility>  // move

namespace quillfen {

MainMenuScene::MainMenuScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void MainMenuScene::update(float) {}

void MainMenuScene::render() {}

bool MainMenuScene::is_applied(const AppState& state) const {
    return is_state<app_state::MainMenu>(state) || is_state<app_state::PvpSelect>(state) ||
           is_state<app_state::BotDifficultySelect>(state) || is_state<app_state::BotDeckTypeSelect>(state);
}

void MainMenuScene::regenerate() {
    cards.lock()->clear();
}

}  // namespace quillfen
