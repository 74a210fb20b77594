// rl_backend: RlBackend, the one owner of everything the client keeps inside raylib
// (textures, typefaces, sounds, shaders, translations, the clip stack and the per-id GUI
// state), reached through rl() from the main thread only.
//
// Start-up, on the main thread: set_render_thread(); create the window; rl_install(size);
// seed the "options_volume" slider; load_minimum_tex(); load_fonts(); load_shaders().
// Start-up may leave the typefaces to a FontBuild and the built-in images' mipmap chains
// to the frames after the first; advance_loading, once a frame, completes both.
// The instance lives until the process ends. A texture or sound replaced under its name is
// unloaded (replace_unloading); what the assets bundle brought is unloaded when it is
// loaded again (core/assets_bundle).
// toolkit/scroll_panel, toolkit/window, model/gui_lang.
#pragma once

#include <chrono>         // last click and held-key times
#include <cstdint>        // counters and ids
#include <deque>          // the clip stack
#include <functional>     // window bodies
#include <memory>         // the typefaces being built
#include <optional>       // text input hints, window titles
#include <span>           // image bytes
#include <string>         // keys
#include <string_view>    // lookups
#include <tuple>          // scroll panel results
#include <unordered_map>  // the caches
#include <vector>         // rows of GUI elements

#include <raylib.h>  // Texture2D, Font, Sound, Shader, RenderTexture2D

#include "toolkit/gui_entity.hpp"     // GUI elements and per-id state
#include "toolkit/palette.hpp"        // tints and placeholders
#include "toolkit/point.hpp"          // screen size, positions
#include "toolkit/rect.hpp"           // clip rectangles, text boxes
#include "toolkit/scroll_panel.hpp"   // thumb drags
#include "toolkit/uniform_value.hpp"  // shader uniforms
#include "toolkit/window.hpp"         // animated windows

namespace quillfen {

class FontBuild;

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A loaded shader with the locations of its declared uniforms and of "tex" (-1 for a
// name the compiled program does not use).
struct ShaderEntry {
    std::unordered_map<std::string, int> locations;
    Shader shader{};
};

// The per-id state of a slider: its value in 0..1 and whether the mouse drags it.
struct SliderState {
    float value = 0.0f;
    bool dragging = false;
};

using UtcTime = std::chrono::system_clock::time_point;

using TranslationTable = std::unordered_map<std::string, std::string>;

// Hash of a text key that also takes views, so a lookup builds no string.
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
// A map keyed by text that is looked up by std::string_view.
template <typename T>
using TextKeyMap = std::unordered_map<std::string, T, TextKeyHash, std::equal_to<>>;

// When an image's mipmap chain is generated: as it is loaded, or by a later frame.
enum class MipmapChain { Now, Later };

// A texture uploaded without its mipmap chain, which a later frame generates.
struct PendingMipmaps {
    std::string name;
    unsigned texture_id = 0;
};

// Where an element was drawn last: its layer and the GUI frame.
struct EntityLayer {
    std::uint32_t layer = 0;
    std::uint64_t frame = 0;
};

// Key of the texture shown for a craft item without a picture.
inline constexpr std::string_view kUnknownItemTexture = "item_unknown";

struct RlBackend {
    explicit RlBackend(Point screen_size);

    // Clip rectangles, innermost last; the innermost alone is applied.
    std::deque<Rect> scissor_stack;
    // Typefaces by key: face name, hyphen, size ("play-24", "play-bold-90"); those still
    // in font_build are missing until they are uploaded (font() uploads one on demand).
    TextKeyMap<Font> fonts;
    // The typefaces still being built, until the last is uploaded.
    std::shared_ptr<FontBuild> font_build;
    // Sounds of the assets bundle by name.
    std::unordered_map<std::string, Sound> sounds;
    // Built-in images and the bundle's textures by name.
    TextKeyMap<Texture2D> static_textures;
    // The plain stand-in drawn for a texture name that is not loaded (made at its first
    // use), and the names already reported missing.
    mutable Texture2D missing_texture{};
    mutable TextKeyMap<bool> missing_reported;
    // Built-in images whose mipmap chains a later frame generates, in load order.
    std::vector<PendingMipmaps> pending_mipmaps;
    // Interface texts per language (by the language's text form, "EN"), key -> text.
    TextKeyMap<TranslationTable> translations;
    // Shaders by name.
    TextKeyMap<ShaderEntry> shaders;
    // Per-id GUI state.
    std::unordered_map<std::string, SliderState> sliders;
    std::unordered_map<std::string, bool> checkboxes;
    std::unordered_map<std::string, TextInputState> text_inputs;
    std::unordered_map<std::string, ScrollPanelState> scroll_panels;
    // Element id -> the layer of its latest draw, for the elements drawn in this frame or
    // the last (gui_begin_frame drops the others).
    std::unordered_map<std::uint64_t, EntityLayer> entity_layers;
    // The scroll-bar thumb being dragged, if any.
    ScrollThumbDrag scroll_drag;
    // Open windows by id.
    std::unordered_map<std::string, AnimatedWindow> windows;
    // The GUI frame being drawn (counted by gui_begin_frame), and the modal windows drawn
    // in it so far: a modal window lies above those drawn before it.
    std::uint64_t gui_frame = 0;
    std::uint32_t gui_drawn_modals = 0;
    // When a held key went down (raylib key code -> time); only Backspace is kept.
    std::unordered_map<int, UtcTime> held_keys;
    // Screen width and height in pixels; every layout and culling test reads it.
    Point screen_size;
    // Time of the last left-button press (double-click detection).
    UtcTime last_click{};
    // Frame-rate limit last set (F3 toggles 120 / 0).
    std::uint32_t target_fps = 120;
    // Number of modal windows shown (drawn every frame): the layer that receives the mouse.
    std::uint32_t gui_layer = 0;
    // Modal depth of the place being drawn: 0 outside every modal window's body, inside
    // one its place in this frame's drawing order. An element reacts while this equals gui_layer.
    std::uint32_t gui_depth = 0;
    // Set once the audio device is initialised.
    bool audio_ready = false;
    // The mouse is over a GUI element this frame.
    bool mouse_over_gui = false;
    // This frame's left press came less than 301 ms after the previous one.
    bool double_click = false;
    // Cursor picture of this frame: 0 "cursor", 1 "cursor_active", 2 "cursor_pick".
    std::uint8_t cursor = 0;
    // Language that trans() reads (a key of translations).
    std::string language = "EN";
    // Factor (0..1) that the colour channels of every texture and text drawn through the
    // backend are multiplied by; 1 except while App draws layers that a translucent black
    // backdrop drawn above them would darken, so that backdrop can be left out.
    float shade = 1.0f;
    // The NUL-terminated copy of the text handed to raylib last; its storage is reused.
    mutable std::string text_scratch;

    //------------------------------------------------------------------------------
    // Textures, sounds, shaders, translations (rl_backend.cpp)
    //------------------------------------------------------------------------------

    // The static texture of that name. A name that is not loaded (the bundle lacks it) gives
    // the plain placeholder and the record "Texture {} not found", once per name.
    Texture2D get_static_tex(std::string_view name) const;
    // The texture of that name, else "item_unknown", else the placeholder as above.
    Texture2D get_static_tex_or(std::string_view name) const;
    // The placeholder for a name that is not loaded, reporting the name the first time.
    Texture2D missing_static_tex(std::string_view name) const;
    // Decodes PNG bytes and uploads them (mipmaps unless left for later, point filter);
    // does not insert. Bytes that do not decode give an empty texture (id 0, drawn as
    // nothing) and an error record.
    Texture2D load_static_tex(std::string_view name, std::span<const unsigned char> png,
                              MipmapChain mipmaps = MipmapChain::Now) const;
    // Loads the six built-in images into static_textures, unloading same-named entries;
    // with MipmapChain::Later their chains go to pending_mipmaps.
    void load_minimum_tex(MipmapChain mipmaps = MipmapChain::Now);
    // Once a frame (the frame loop calls it after gui_begin_frame): from the second frame
    // on, uploads what font_build has finished (a bounded amount) and generates one
    // pending mipmap chain.
    void advance_loading();
    // Completes what start-up left for later: every typeface and every mipmap chain.
    void finish_loading();
    // Plays a cached sound at the volume (kept on the sound); unknown names or no audio device: nothing.
    void play_sound(std::string_view name, float volume);
    // Begins shader mode with a cached shader; unknown names: nothing. The caller ends it.
    void use_shader(std::string_view name);
    // Begins shader mode and sets the uniforms; unknown shader: nothing; a uniform the
    // shader does not declare writes "Wrong uniform loc {}" and exits 1.
    void use_shader_uniforms(std::string_view name, const UniformMap& uniforms);
    // The text of key in language, else the key itself.
    std::string trans(std::string_view key) const;
    // color with its red, green and blue multiplied by shade (alpha kept).
    Color shaded(Color color) const;
    // text up to its first NUL, NUL-terminated for raylib, in text_scratch (valid until the next call).
    const char* terminated(std::string_view text) const;

    //------------------------------------------------------------------------------
    // Clip stack (clip_stack.cpp)
    //------------------------------------------------------------------------------

    // Flushes, pushes the rectangle and clips drawing to it alone.
    void begin_scissor_mode(Rect rect);
    // Flushes, pops, and clips to the new innermost rectangle, or stops clipping.
    void end_scissor_mode();
    // The innermost clip rectangle, or nullptr when nothing clips.
    const Rect* current_clip() const;

    //------------------------------------------------------------------------------
    // Text (text.cpp) and composed widgets (label.cpp)
    //------------------------------------------------------------------------------

    // The typeface of key, uploaded now when it is still being built (fonts.cpp);
    // nullptr for a key that names no typeface.
    const Font* font(std::string_view key) const;
    // The library's measurement of text in the typeface (spacing 1); a missing key warns
    // "Font {} does not exist" and measures in "play-24".
    Vector2 get_text_size(std::string_view text, std::string_view font_key) const;
    // Draws text with its top-left at (x, y), line by line; culled by the screen and the clip.
    // A missing typeface key is a programming error (abort).
    void render_text(std::string_view font_key, std::string_view text, Color color, float x, float y) const;
    // Draws text right-aligned in rect and centred vertically.
    void render_text_right(std::string_view font_key, Rect rect, std::string_view text, Color color) const;
    // Word-wraps text to width from (x, y) in white (words 10 pixels apart); returns the height used.
    float render_text_auto(std::string_view font_key, std::string_view text, bool measure_only, float x,
                           float y, float width) const;
    // Draws text centred in rect, turned by rotation degrees about the rectangle's centre.
    void render_text_centered_ex(std::string_view font_key, std::string_view text, Color color, Rect rect,
                                 float rotation) const;
    // The match screen's label box: title on top, value in an inner box.
    void render_label(Rect rect, std::string_view title, std::string_view value, Color value_color) const;
    // A centred "play-64" heading at y between two checkered bands.
    void render_section_title(std::string_view text, Color color, float y) const;

    //------------------------------------------------------------------------------
    // Textures on screen (texture_draw.cpp)
    //------------------------------------------------------------------------------

    // Draws the whole texture into dest in white, turned by rotation about dest's corner
    // moved by origin; flip for render textures. Culled unless a corner is on screen and in the clip.
    void render_tex(Texture2D texture, Rect dest, Point origin, bool flip, float rotation) const;
    // True when render_tex draws into dest: a corner of it on screen and in the clip.
    bool tex_visible(Rect dest) const;

    //------------------------------------------------------------------------------
    // Immediate-mode GUI: builders (gui_builders.cpp)
    //------------------------------------------------------------------------------

    // Text in "play-<size>", one colour for both states, centred.
    static GuiEntity gui_text(std::uint32_t layer, int size, std::string text, Color color, float width);
    // Text in "play-bold-<size>", the colour made opaque, centred.
    static GuiEntity gui_text_bold(std::uint32_t layer, int size, std::string text, Color color, float width);
    // White "play-60" text right-aligned in a 400-pixel box.
    static GuiEntity gui_text_right(std::uint32_t layer, std::string text);
    // The standard blue "play-34" button.
    static GuiEntity gui_big_button(std::uint32_t layer, std::string text);
    // A 220-pixel "play-34" button in colour c, border and hover shades derived from c.
    static GuiEntity gui_big_button_padding(std::uint32_t layer, std::string text, Color c,
                                            GuiPadding padding);
    // A "play-24" button in colour c with a thin grey border.
    static GuiEntity gui_small_button(std::uint32_t layer, std::string text, Color c);
    // A "play-20" button in colour c with a thin grey border.
    static GuiEntity gui_smallest_button(std::uint32_t layer, std::string text, Color c);
    // A bare "play-64" text button turning red while hovered.
    static GuiEntity gui_big_button_no_border(std::uint32_t layer, std::string text);

    //------------------------------------------------------------------------------
    // Immediate-mode GUI: drawing and state (gui.cpp, gui_text_input.cpp, gui_scroll_panel.cpp)
    //------------------------------------------------------------------------------

    // Draws (or only measures) one element at the cursor in a row of height row_height.
    GuiDraw gui_render_entity(const GuiEntity& entity, bool reverse, bool measure_only, float x, float y,
                              float row_height);
    // Lays a row out from (x, y), wrapping at the screen's right edge; one result per
    // element in order, and the final cursor.
    std::vector<GuiDraw> gui_render_entities(const std::vector<GuiEntity>& entities, bool reverse, float x,
                                             float y, float row_height, Point* cursor = nullptr);
    // Stores a check box value.
    void gui_checkbox_set(const std::string& id, bool value);
    // Stores a slider value clamped to 0..1 with its drag flag; returns the stored value.
    float gui_slider_set(const std::string& id, bool dragging, float value);
    // Draws a text input and applies this frame's mouse and keys to it; a masked input
    // shows one kMaskCharacter per character typed (its result still carries the text).
    // Off the current GUI layer (behind a modal window) it takes no click, key or paste and
    // loses its focus.
    GuiResult gui_render_text_input(const std::string& id, Rect rect, const std::optional<std::string>& hint,
                                    bool masked = false);
    // Draws a scroll panel: the wheel scrolls it unless the mouse is over one of children.
    // Returns the stored scroll and view and the panel's result; the caller clips to the
    // view and draws its content moved by the scroll.
    std::tuple<Point, Rect, ScrollPanelResult> gui_render_scroll_panel(
        const std::string& id, const std::vector<std::string>& children, Rect bounds, Rect content);
    // True when the element reacts to the mouse: the place it is drawn in is the current
    // layer. Records the layer in entity_layers.
    bool gui_on_current_layer(std::uint64_t element_id);
    // True while a text input holds the keyboard (keys then belong to it, not to the
    // screen's shortcuts); only an input drawn in this frame or the last can.
    bool gui_text_input_focused() const;

    //------------------------------------------------------------------------------
    // Windows (window.cpp)
    //------------------------------------------------------------------------------

    // Creates a window unless id exists; a modal one (flags & kWindowModal) raises gui_layer at once.
    void gui_create_window(const std::string& id, Animation animation, Rect rect, bool closable,
                           bool minimizable, bool has_tab, std::optional<std::string> title,
                           std::uint16_t flags);
    // True when a window of that id exists.
    bool gui_has_window(const std::string& id) const;
    // Advances and draws the window and runs body clipped to the drawn rectangle (not while
    // minimised); closes it on its close button, Escape (closable ones) or when body closed it.
    // An unknown id draws nothing and reports closed.
    WindowDraw gui_render_window(const std::string& id, const std::function<void(Rect)>& body);
    // Removes the window; a shown modal one lowers gui_layer (never below 0). Unknown ids: nothing.
    void gui_close_window(const std::string& id);
    // The number of shown modal windows: open, and drawn in the last frame or created since.
    // A modal window that a frame did not draw no longer holds the GUI layered.
    std::uint32_t gui_modal_count() const;
    // True when the window counts towards gui_layer (see gui_modal_count).
    bool gui_window_shown(const AnimatedWindow& window) const;
    // Starts a frame's drawing: counts the frame, recounts gui_layer, drops the layer
    // records and the text input focus of what the last frame did not draw.
    void gui_begin_frame();

    // Where gui_render_entity draws one element: whether it reacts to the mouse, the layout
    // direction, measure or draw, the cursor and the row height.
    struct GuiSlot {
        bool live = false;
        bool reverse = false;
        bool measure_only = false;
        float x = 0.0f;
        float y = 0.0f;
        float row_height = 0.0f;
    };
    // One element kind each (the parts of gui_render_entity, gui.cpp).
    GuiDraw render_text_entity(const GuiText& text, const GuiSlot& slot);
    GuiDraw render_texture_entity(const GuiEntity::Texture& texture, const GuiSlot& slot);
    GuiDraw render_checkbox_entity(const GuiEntity::Checkbox& box, const GuiSlot& slot);
    GuiDraw render_slider_entity(const GuiEntity::Slider& slider, const GuiSlot& slot);
    GuiDraw render_button_entity(const GuiEntity::Button& button, const GuiSlot& slot);
    // Draws a picture tile (a part of gui_render_entity).
    GuiDraw render_tile(const GuiEntity::Tile& tile, bool live, bool reverse, bool measure_only, float x,
                        float y);
};

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Stores value under name; a value it replaces is unloaded first (textures, sounds).
template <typename Map, typename Unload>
void replace_unloading(Map& map, const std::string& name, typename Map::mapped_type value, Unload unload) {
    const auto [at, fresh] = map.try_emplace(name, value);
    if (!fresh) {
        unload(at->second);
        at->second = value;
    }
}

// Builds the one instance on the main thread (after the window exists). Once only.
RlBackend& rl_install(Point screen_size);

// The instance: runs the main-thread guard; before rl_install writes "Invalid RL" and exits 1.
RlBackend& rl();

}  // namespace quillfen
