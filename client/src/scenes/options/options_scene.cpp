/*
 * Draws the rows of the options screen and, one step later, applies what the player did with them.
 * The drawing changes no setting itself: it writes clicks, drags and toggles into requests_, and
 * the next update swaps that record for an empty one and works through it, so each input takes
 * effect once. The rows arrive as data, and a row's control decides both which widgets are built
 * and how their results are read back. Both halves share requests_ without a lock, so they have to
 * run on one thread.
 */
#include "scenes/options/options_scene.hpp"

#include <utility>  // move, exchange
#include <vector>   // rows of elements

#include <raylib.h>  // volume, frame rate, sounds

#include "core/app/app.hpp"
#include "scenes/options/options_rows.hpp"
#include "scenes/panels/scene_outbox.hpp"
#include "toolkit/palette.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {

using namespace options;

namespace {

constexpr float kBackRowHeight = 70.0f;

// A name that is not in the backend's table counts as not playing, so the lookup never adds an
// entry.
bool sound_playing(const RlBackend& backend, const char* name) {
    const auto found = backend.sounds.find(name);
    return found != backend.sounds.end() && IsSoundPlaying(found->second);
}

GuiEntity check_box(const char* id, bool ticked) {
    return GuiEntity{GuiEntity::Checkbox{id, Point{kOptionsBox, kOptionsBox},
                                         Point{kOptionsMark, kOptionsMark}, palette::kWhite,
                                         palette::kPositive, palette::kHint, ticked}};
}

// The slider or check box of a row (the administrators' row has buttons instead).
GuiEntity control_entity(OptionControl control) {
    // The ids tie each widget to the value the toolkit keeps for it, so two rows must not share
    // one. The frame-rate box is built ticked, the debug box unticked.
    if (control == OptionControl::VolumeSlider)
        return GuiEntity{GuiEntity::Slider{kVolumeSlider, kOptionsSliderKnob, kOptionsSliderHeight,
                                           kOptionsSliderWidth, kOptionsSliderBar, 0.0f, palette::kWhite,
                                           palette::kHint, palette::kAction}};
    if (control == OptionControl::FpsLimitBox)
        return check_box(kFpsLimitBox, true);
    return check_box(kDebugWindowBox, false);
}

}  // namespace

OptionsScene::OptionsScene(std::shared_ptr<ServiceContainer> registry) : services(std::move(registry)) {}

void OptionsScene::update(const SceneFrame& frame) {
    // Taken before anything is applied: requests_ is empty from here on, and the work below reads
    // only the local copy.
    OptionsRequests asked = std::exchange(requests_, OptionsRequests{});
    App& app = frame.app;
    if (asked.volume) {
        SetMasterVolume(*asked.volume);
        // The guard stays locked from the check to the new time stamp, so the two belong together.
        // The stored time starts at the epoch, which makes the first volume change due at once.
        auto last = last_sound.lock();
        const auto now = std::chrono::system_clock::now();
        // Both tests are needed: a sound longer than the pause would otherwise be started again
        // while it still plays.
        if (volume_sound_due(*last, now) && !sound_playing(frame.backend, kVolumeSound)) {
            frame.backend.play_sound(kVolumeSound, *asked.volume);
            *last = now;
        }
    }
    // The outer test asks whether the box was toggled at all, the inner one to which value: an
    // untick is a present false and removes the cap.
    if (asked.frame_cap)
        SetTargetFPS(*asked.frame_cap ? kCappedFps : 0);
    if (asked.flip_debug_window) {
        bool shown = app.debug_window.load();
        // F1 flips the same flag, so a plain store could lose a flip. A failed exchange reloads
        // shown, and the retry negates the value that is really there.
        while (!app.debug_window.compare_exchange_weak(shown, !shown)) {
        }
    }
    for (const Packet& request : asked.admin)
        send_or_notice(app, frame.outbox, request);
    if (asked.back)
        app.set_main_menu();
}

void OptionsScene::render(const SceneFrame& frame) {
    RlBackend& backend = frame.backend;
    App::render_wooden_table();
    const std::uint32_t layer = backend.gui_layer;

    requests_.back = requests_.back ||
                     backend
                         .gui_render_entity(RlBackend::gui_big_button_no_border(layer, backend.trans("back")),
                                            false, false, kOptionsLeft, 0.0f, kBackRowHeight)
                         .result.clicked();

    for (const OptionRow& row : option_rows(frame.app.is_admin.load())) {
        std::vector<GuiEntity> entities{
            RlBackend::gui_text_right(layer, row.translate ? backend.trans(row.label) : row.label),
            GuiEntity{GuiEntity::Spacer{kOptionsLabelGap}},
        };
        const std::vector<AdminAction> actions = admin_actions();
        if (row.control == OptionControl::AdminButtons) {
            for (std::size_t i = 0; i < actions.size(); ++i) {
                if (i > 0)
                    entities.push_back(GuiEntity{GuiEntity::Spacer{kOptionsButtonGap}});
                entities.push_back(RlBackend::gui_small_button(layer, actions[i].label, palette::kAction));
            }
        } else {
            entities.push_back(control_entity(row.control));
        }
        const std::vector<GuiDraw> drawn =
            backend.gui_render_entities(entities, false, kOptionsLeft, row.y, row.height);

        if (row.control == OptionControl::AdminButtons) {
            for (std::size_t i = 0; i < actions.size(); ++i) {
                // The label and its gap take places 0 and 1, and a spacer stands between the
                // buttons, so button i is at 2 + 2 * i: 2 for the first, 4 for the second.
                if (drawn[2 + 2 * i].result.clicked())
                    requests_.admin.push_back(actions[i].request);
            }
            continue;
        }
        // The control was pushed last, so its result is the last one drawn.
        const GuiResult& result = drawn.back().result;
        if (const auto* moved = std::get_if<GuiResult::SliderMoved>(&result.value)) {
            // A later drag overwrites an earlier one; only the newest value reaches the update.
            requests_.volume = moved->value;
        } else if (const auto* toggled = std::get_if<GuiResult::CheckboxToggled>(&result.value)) {
            if (row.control == OptionControl::FpsLimitBox)
                requests_.frame_cap = toggled->value;
            else
                requests_.flip_debug_window = !requests_.flip_debug_window;
        }
    }
}

void OptionsScene::on_leave() {
    requests_ = OptionsRequests{};
}

bool OptionsScene::is_applied(const AppState& state) const {
    return is_state<app_state::Options>(state);
}

}  // namespace quillfen
