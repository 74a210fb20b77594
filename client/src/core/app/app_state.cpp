/*
 * Tests a state by its alternative alone, ignoring any difficulty, and derives its text from the
 * wire field declarations.
 */
#include "core/app/app_state.hpp"

#include "wire/text_form.hpp"  // the derived text form

namespace quillfen {

bool is_search_state(const AppState& state) {
    // A search state missing here would get no cancellable loader from App::show_searching_loader.
    return is_state<app_state::SearchGame>(state) || is_state<app_state::SearchRandomGame>(state) ||
           is_state<app_state::SearchBotGame>(state) || is_state<app_state::SearchRandomBotGame>(state);
}

std::string app_state_text(const AppState& state) {
    return wire::to_text(state);
}

}  // namespace quillfen
