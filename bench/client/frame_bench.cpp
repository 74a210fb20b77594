// frame_bench: the client's frame loop on a busy screen side by side with a bare raylib
// loop that draws the same picture, and the client's start-up to its first frame side by
// side with a bare raylib start-up.
//
// The busy screen: the wooden table, 60 turned cards with their shadows and numbers, 40
// text lines in four sizes of both faces, a titled window with a body text, and the
// overlays of App: the loader over its backdrop, the status line, the warning window over
// its backdrop and the cursor. The bare loop draws the same textures at the same sizes,
// turns and shadows, the same texts in the same typefaces, the same window frames and the
// same backdrops with plain raylib calls, layer by layer as the picture is made; its
// geometry is taken once from the client's state after the warm-up.
//
// Frames: after a warm-up the two loops alternate in blocks (client first in even blocks,
// bare first in odd ones) in this one process with the frame cap off, so drift on a shared
// machine hits both; the figure is the median of the blocks' ratios (median client frame
// over median bare frame) and their spread. Heap allocations (operator new, counted by this
// program only) are counted over the client's timed frames. One frame of each loop is read
// back and compared pixel by pixel, so the two pictures are known to be the same.
//
// Start-up: fresh processes alternate between the client's real start-up (window, backend
// with its images and shaders, connection thread, and the first frame with the typeface it
// draws; the rest of the set and the images' mipmap chains come in the frames after) and
// a bare one (a window with the client's flags, one typeface, one frame); each pair gives
// a ratio, from fork to the end of the first frame.
//
// Needs a display: xvfb-run -a -s "-screen 0 1920x1200x24" build-rel/bench/frame_bench
// Option: --shot FILE writes the client's busy screen as a PNG.
#include <sys/wait.h>  // the start-up children
#include <unistd.h>    // fork, pipe, exec

#include <algorithm>  // sort, min, max
#include <atomic>     // the allocation counter
#include <chrono>     // frame and start-up times
#include <cmath>      // cos, sin
#include <cstdio>     // the report
#include <cstdlib>    // malloc, free, atoll, abs
#include <cstring>    // strcmp
#include <memory>     // the app
#include <new>        // the counting operator new
#include <optional>   // the screenshot path, the title
#include <string>     // texts and keys
#include <thread>     // the core count
#include <vector>     // frame times, the picture

#include <raylib.h>
#include <rlgl.h>  // the card shadows' matrix, flushing before a read-back

#include "bench_blocks.hpp"
#include "cards/card_draw.hpp"
#include "cards/card_face.hpp"
#include "cards/card_faces.hpp"  // the face store
#include "core/app/app.hpp"
#include "core/app/frame_loop.hpp"
#include "core/overlays/scene_windows.hpp"
#include "core/overlays/status_line.hpp"
#include "core/overlays/wooden_table.hpp"
#include "lib/log.hpp"
#include "services/service_container.hpp"
#include "startup/startup.hpp"
#include "toolkit/builtin_resources.hpp"
#include "toolkit/fonts.hpp"
#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/rl_backend.hpp"
#include "toolkit/window.hpp"

//----------------------------------------------------------------------------------
// Counting allocator (this program only)
//----------------------------------------------------------------------------------

namespace {
std::atomic<unsigned long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc{};
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
// Every operator new above takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace quillfen;
using namespace quillfen::bench;
constexpr int kStartupPairs = 6;
constexpr int kCards = 60;
constexpr int kLines = 40;
constexpr int kSizes[] = {20, 24, 34, 40};
constexpr const char* kBenchWindow = "bench_window";
constexpr const char* kBenchTitle = "Bench";
constexpr const char* kBodyText = "A window body";
constexpr const char* kBodyFont = "play-24";
constexpr const char* kWarningFont = "play-40";
// An error key that no translation table holds: the warning shows the key itself.
constexpr const char* kWarningKey = "error.deck_invalid";
// Channel difference up to which two pixels count as the same.
constexpr int kShotTolerance = 8;
constexpr Rect kWindowRect{300.0f, 250.0f, 500.0f, 300.0f};

//----------------------------------------------------------------------------------
// The busy screen's content, shared by both loops
//----------------------------------------------------------------------------------

std::vector<RenderCard> busy_cards() {
    std::vector<RenderCard> cards;
    for (int i = 0; i < kCards; ++i) {
        Card card;
        card.id = "bench_card_" + std::to_string(i % 12);
        card.attack = i;
        card.rarity = static_cast<Rarity>(i % 4);
        RenderCard shown{Id{std::to_string(i)}, card};
        shown.tex_name = "bench_art";
        shown.pos = {80.0f + static_cast<float>(i % 12) * 100.0f,
                     120.0f + static_cast<float>(i / 12) * 150.0f};
        shown.scale = 0.35f;
        shown.rotation = static_cast<float>(i % 5 - 2) * 4.0f;
        shown.shadow = true;
        cards.push_back(shown);
    }
    return cards;
}

struct TextLine {
    std::string font;
    std::string text;
    Color color;
    Point pos;
};

std::vector<TextLine> busy_lines() {
    std::vector<TextLine> lines;
    for (int i = 0; i < kLines; ++i) {
        const std::string face = i % 3 == 0 ? "play-bold" : "play";
        lines.push_back(TextLine{font_key(face, kSizes[i % 4]),
                                 "Line of bench text number " + std::to_string(i),
                                 i % 2 == 0 ? palette::kWhite : Color{240, 232, 210, 255},
                                 Point{900.0f, 10.0f + static_cast<float>(i) * 21.0f}});
    }
    return lines;
}

// The busy screen as a scene in front of the client's own scenes. What it draws is built
// once, as a scene keeps its state.
class BusyScene : public Scene {
  public:
    bool is_applied(const AppState&) const override { return true; }
    void update(const SceneFrame&) override {}
    void render(const SceneFrame& frame) override {
        RlBackend& rl = frame.backend;
        App::render_wooden_table();
        for (const RenderCard& card : cards_)
            render_card(rl, card);
        for (const TextLine& line : lines_)
            rl.render_text(line.font, line.text, line.color, line.pos.x, line.pos.y);
        if (!rl.gui_has_window(window_id_))
            rl.gui_create_window(window_id_, Animation{}, kWindowRect, true, false, true,
                                 std::string{kBenchTitle}, 0);
        rl.gui_render_window(window_id_, [&rl](Rect r) {
            rl.render_text(kBodyFont, kBodyText, palette::kWhite, r.x + 20.0f, r.y + 20.0f);
        });
    }

  private:
    std::vector<RenderCard> cards_ = busy_cards();
    std::vector<TextLine> lines_ = busy_lines();
    std::string window_id_{kBenchWindow};
};

//----------------------------------------------------------------------------------
// The bare loop: the same picture in plain raylib calls
//----------------------------------------------------------------------------------

struct BareTexture {
    Texture2D texture;
    Rectangle source;
    Rectangle dest;
    Vector2 origin;
    float rotation;
};

struct BareText {
    Font font;
    std::string text;
    Vector2 pos;
    float rotation;
    Color color;
};

struct BareRect {
    Rectangle rect;
    Color color;
};

struct BareCard {
    Vector2 shadow_centre;
    Rectangle shadow;
    float roundness;
    BareTexture face;
    BareText numbers[4];
};

// A window as the toolkit draws it: body gradient, strips, cells, title, clipped body text.
struct BareWindow {
    Rectangle body;
    std::vector<BareRect> strips;
    std::vector<BareTexture> cells;
    std::optional<BareText> title;
    Rectangle clip;
    BareText text;
};

struct BarePicture {
    Texture2D wood;
    std::vector<Vector2> tiles;
    std::vector<BareCard> cards;
    std::vector<BareText> lines;
    BareWindow window;
    Texture2D icons[4];
    BareText status;
    BareWindow warning;
    Texture2D cursor;
    float width;
    float height;
};

const Font& font_of(const std::string& key) {
    return quillfen::rl().fonts.at(key);
}

Vector2 measure(const Font& font, const std::string& text) {
    return MeasureTextEx(font, text.c_str(), static_cast<float>(font.baseSize), 1.0f);
}

// A text centred in a box and turned about the box's centre.
BareText centred_text(const std::string& key, const std::string& text, Color color, Rect box,
                      float rotation) {
    const Font& font = font_of(key);
    const Vector2 size = measure(font, text);
    const Point c{box.x + box.width / 2.0f, box.y + box.height / 2.0f};
    Point p{c.x - size.x / 2.0f, c.y - size.y / 2.0f};
    if (rotation != 0.0f) {
        const float a = rotation * 0.017453292f;
        const float dx = p.x - c.x;
        const float dy = p.y - c.y;
        p = Point{c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dy * std::cos(a) + dx * std::sin(a)};
    }
    return BareText{font, text, Vector2{p.x, p.y}, rotation, color};
}

BareCard bare_card(const RenderCard& card) {
    const float w = static_cast<float>(kCardFaceWidth) * card.scale;
    const float h = static_cast<float>(kCardFaceHeight) * card.scale;
    BareCard bare;
    bare.shadow_centre = Vector2{card.pos.x + 10.0f, card.pos.y + 10.0f};
    bare.shadow = Rectangle{-w / 2.0f, -h / 2.0f, w, h};
    bare.roundness = 16.0f / std::min(w, h);
    bare.face = BareTexture{card_faces().cache.find(card_face_key(card))->texture,
                            Rectangle{0.0f, 0.0f, 256.0f, -392.0f}, Rectangle{card.pos.x, card.pos.y, w, h},
                            Vector2{w / 2.0f, h / 2.0f}, card.rotation};
    const CardNumbers n = card_numbers(card);
    const auto moved = [](Rect r) { return Rect{r.x + 1.0f, r.y + 1.0f, r.width, r.height}; };
    bare.numbers[0] =
        centred_text(n.attack.font_key, n.attack.text, palette::kInk, moved(n.attack.box), card.rotation);
    bare.numbers[1] =
        centred_text(n.attack.font_key, n.attack.text, Color{14, 150, 34, 255}, n.attack.box, card.rotation);
    bare.numbers[2] =
        centred_text(n.debuff.font_key, n.debuff.text, palette::kInk, moved(n.debuff.box), card.rotation);
    bare.numbers[3] =
        centred_text(n.debuff.font_key, n.debuff.text, Color{212, 21, 59, 255}, n.debuff.box, card.rotation);
    return bare;
}

BareTexture gui_cell(float cell, float x, float y, float size) {
    return BareTexture{quillfen::rl().static_textures.at("gui"), Rectangle{cell, 0.0f, 16.0f, 16.0f},
                       Rectangle{x, y, size, size}, Vector2{}, 0.0f};
}

BareWindow bare_window(const AnimatedWindow& window, const BareText& body_text, bool centre_body) {
    const Font& title_font = font_of(kWindowTitleFont);
    const float title_width = window.title ? measure(title_font, *window.title).x : 0.0f;
    const WindowFrame frame = window_frame(window, title_width);
    const float x = frame.drawn.x;
    const float y = frame.drawn.y;
    const float w = frame.drawn.width;
    const float h = frame.drawn.height;
    constexpr Color kDark{57, 57, 66, 255};
    constexpr Color kLight{240, 232, 210, 255};
    const bool tab = frame.tab.has_value();
    BareWindow bare;
    bare.body = Rectangle{x + 16.0f, y + 16.0f, w - 32.0f, h - 32.0f};
    if (!tab) {
        bare.strips.push_back({Rectangle{x + 16.0f, y, w - 32.0f, 8.0f}, kDark});
        bare.strips.push_back({Rectangle{x + 16.0f, y + 8.0f, w - 32.0f, 8.0f}, kLight});
    }
    bare.strips.push_back({Rectangle{x, y + 16.0f, 8.0f, h - 32.0f}, kDark});
    bare.strips.push_back({Rectangle{x + 8.0f, y + 16.0f, 8.0f, h - 32.0f}, kLight});
    bare.strips.push_back({Rectangle{x + w - 8.0f, y + 16.0f, 8.0f, h - 32.0f}, kDark});
    bare.strips.push_back({Rectangle{x + w - 16.0f, y + 16.0f, 8.0f, h - 32.0f}, kLight});
    bare.strips.push_back({Rectangle{x + 16.0f, y + h - 8.0f, w - 32.0f, 8.0f}, kDark});
    bare.strips.push_back({Rectangle{x + 16.0f, y + h - 16.0f, w - 32.0f, 8.0f}, kLight});
    bare.cells.push_back(gui_cell(32.0f, x, y + h - 16.0f, 16.0f));
    bare.cells.push_back(gui_cell(48.0f, x + w - 16.0f, y + h - 16.0f, 16.0f));
    if (!tab) {
        bare.cells.push_back(gui_cell(0.0f, x, y, 16.0f));
        bare.cells.push_back(gui_cell(16.0f, x + w - 16.0f, y, 16.0f));
    }
    std::vector<BareRect> tab_strips;
    if (tab) {
        const float u = frame.tab_width;
        tab_strips.push_back({Rectangle{x, y, u, 16.0f}, Color{192, 129, 55, 255}});
        tab_strips.push_back({Rectangle{x, y - kWindowTabHeight, u, kWindowTabHeight}, kLight});
        if (window.title) {
            const Vector2 size = measure(title_font, *window.title);
            bare.title =
                BareText{title_font, *window.title,
                         Vector2{x + u / 2.0f - size.x / 2.0f, y - kWindowTabHeight + 20.0f - size.y / 2.0f},
                         0.0f, palette::kInk};
        }
    }
    bare.strips.insert(bare.strips.end(), tab_strips.begin(), tab_strips.end());
    if (frame.minimize)
        bare.cells.push_back(gui_cell(80.0f, frame.minimize->x, frame.minimize->y, kWindowButtonSize));
    if (frame.close)
        bare.cells.push_back(gui_cell(64.0f, frame.close->x, frame.close->y, kWindowButtonSize));
    bare.clip = Rectangle{x, y, w, h};
    bare.text = body_text;
    const Vector2 size = measure(body_text.font, body_text.text);
    bare.text.pos = centre_body ? Vector2{x + w / 2.0f - size.x / 2.0f, y + h / 2.0f - size.y / 2.0f}
                                : Vector2{x + 20.0f, y + 20.0f};
    return bare;
}

BarePicture bare_picture() {
    RlBackend& rl = quillfen::rl();
    BarePicture picture;
    picture.width = rl.screen_size.x;
    picture.height = rl.screen_size.y;
    picture.wood = rl.get_static_tex("bg_wood_dark");
    for (const Point& tile : wooden_table_tiles(rl.screen_size))
        picture.tiles.push_back(Vector2{tile.x, tile.y});
    for (const RenderCard& card : busy_cards())
        picture.cards.push_back(bare_card(card));
    for (const TextLine& line : busy_lines())
        picture.lines.push_back(
            BareText{font_of(line.font), line.text, Vector2{line.pos.x, line.pos.y}, 0.0f, line.color});
    picture.window =
        bare_window(rl.windows.at(kBenchWindow),
                    BareText{font_of(kBodyFont), kBodyText, Vector2{}, 0.0f, palette::kWhite}, false);
    const char* icons[] = {"card_icon_normal", "card_icon_rare", "card_icon_epic", "card_icon_legendary"};
    for (int i = 0; i < 4; ++i)
        picture.icons[i] = rl.get_static_tex(icons[i]);
    picture.status = BareText{font_of(kStatusLineFont), "0ms, 0.0.0-X86_64-Linux-release, 1000fps, false",
                              Vector2{20.0f, picture.height - 20.0f}, 0.0f, palette::kWhite};
    picture.warning =
        bare_window(rl.windows.at(std::string{kWarningWindow}),
                    BareText{font_of(kWarningFont), kWarningKey, Vector2{}, 0.0f, palette::kInk}, true);
    picture.cursor = rl.get_static_tex("cursor");
    return picture;
}

void draw(const BareTexture& t) {
    DrawTexturePro(t.texture, t.source, t.dest, t.origin, t.rotation, WHITE);
}

void draw(const BareText& t) {
    const float size = static_cast<float>(t.font.baseSize);
    if (t.rotation == 0.0f)
        DrawTextEx(t.font, t.text.c_str(), t.pos, size, 1.0f, t.color);
    else
        DrawTextPro(t.font, t.text.c_str(), t.pos, Vector2{0.5f, 0.5f}, t.rotation, size, 1.0f, t.color);
}

void draw(const BareWindow& w) {
    DrawRectangleGradientEx(w.body, Color{192, 185, 168, 255}, Color{241, 234, 214, 255},
                            Color{216, 208, 189, 255}, Color{243, 236, 219, 255});
    for (const BareRect& r : w.strips)
        DrawRectangleRec(r.rect, r.color);
    for (const BareTexture& c : w.cells)
        draw(c);
    if (w.title)
        draw(*w.title);
    BeginScissorMode(static_cast<int>(w.clip.x), static_cast<int>(w.clip.y), static_cast<int>(w.clip.width),
                     static_cast<int>(w.clip.height));
    draw(w.text);
    EndScissorMode();
}

// The picture, between BeginDrawing and EndDrawing; the loader's icons are drawn where
// the client's loader has them now.
void bare_draw(const BarePicture& p, const App& app) {
    ClearBackground(palette::kTable);
    for (const Vector2& tile : p.tiles)
        DrawTexturePro(p.wood, Rectangle{0.0f, 0.0f, 128.0f, 128.0f},
                       Rectangle{tile.x, tile.y, 128.0f, 128.0f}, Vector2{}, 0.0f, WHITE);
    for (const BareCard& card : p.cards) {
        rlPushMatrix();
        rlTranslatef(card.shadow_centre.x, card.shadow_centre.y, 0.0f);
        rlRotatef(card.face.rotation, 0.0f, 0.0f, 1.0f);
        DrawRectangleRounded(card.shadow, card.roundness, 5, Color{0, 0, 0, 96});
        rlPopMatrix();
        draw(card.face);
        for (const BareText& n : card.numbers)
            draw(n);
    }
    for (const BareText& line : p.lines)
        draw(line);
    draw(p.window);
    DrawRectangleRec(Rectangle{0.0f, 0.0f, p.width, p.height}, Color{0, 0, 0, 215});
    {
        const auto shown = app.loader.lock();
        if (shown->has_value()) {
            for (std::size_t i = 0; i < (*shown)->items.size() && i < 4; ++i) {
                const Point pos = (*shown)->items[i].pos;
                DrawTexturePro(p.icons[i], Rectangle{0.0f, 0.0f, 64.0f, 64.0f},
                               Rectangle{pos.x, pos.y, 64.0f, 64.0f}, Vector2{32.0f, 32.0f}, 0.0f, WHITE);
            }
        }
    }
    DrawCircle(10, static_cast<int>(p.height - 10.0f), 5.0f, palette::kCaution);
    draw(p.status);
    DrawRectangleRec(Rectangle{0.0f, 0.0f, p.width, p.height}, Color{0, 0, 0, 230});
    draw(p.warning);
    const Vector2 mouse = GetMousePosition();
    DrawTexturePro(p.cursor, Rectangle{0.0f, 0.0f, 48.0f, 48.0f}, Rectangle{mouse.x, mouse.y, 48.0f, 48.0f},
                   Vector2{}, 0.0f, WHITE);
}

void bare_frame(const BarePicture& p, const App& app) {
    BeginDrawing();
    bare_draw(p, app);
    EndDrawing();
}

//----------------------------------------------------------------------------------
// Reading both pictures back
//----------------------------------------------------------------------------------

Image read_back() {
    rlDrawRenderBatchActive();
    return LoadImageFromScreen();
}

// One client frame as run_frame makes it, read back before it is presented.
Image client_shot(App& app) {
    RlBackend& backend = quillfen::rl();
    read_frame_input(backend);
    app.update(GetFrameTime());
    reset_frame_state(backend);
    BeginDrawing();
    ClearBackground(palette::kTable);
    app.render();
    Image shot = read_back();
    EndDrawing();
    return shot;
}

// The bare picture read back, showing the status text given.
Image bare_shot(BarePicture picture, const App& app, std::string status) {
    picture.status.text = std::move(status);
    BeginDrawing();
    bare_draw(picture, app);
    Image shot = read_back();
    EndDrawing();
    return shot;
}

struct PictureDifference {
    int largest = 0;
    long long over = 0;
    long long pixels = 0;
};

PictureDifference compare(Image a, Image b) {
    ImageFormat(&a, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    ImageFormat(&b, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    PictureDifference d;
    if (a.width != b.width || a.height != b.height)
        return PictureDifference{255, -1, 0};
    const auto* pa = static_cast<const unsigned char*>(a.data);
    const auto* pb = static_cast<const unsigned char*>(b.data);
    d.pixels = static_cast<long long>(a.width) * a.height;
    for (long long i = 0; i < d.pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(pa[i * 4 + c] - pb[i * 4 + c]));
        d.largest = std::max(d.largest, worst);
        d.over += worst > kShotTolerance ? 1 : 0;
    }
    return d;
}

//----------------------------------------------------------------------------------
// Start-up
//----------------------------------------------------------------------------------

enum class Startup { Client, Bare };

[[noreturn]] void report_time(int fd) {
    const auto done = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
    const std::string text = std::to_string(done.count());
    _exit(write(fd, text.data(), text.size()) < 0 ? 1 : 0);
}

// The client's real start-up and its first frame.
[[noreturn]] void client_startup_child(char* program, int fd) {
    char server[] = "server_addr=127.0.0.77";
    char* argv[] = {program, server, nullptr};
    const auto app = start_client(2, argv);
    run_frame(*app);
    report_time(fd);
}

// A bare raylib start-up: the client's window flags, one typeface, one frame.
[[noreturn]] void bare_startup_child(int fd) {
    SetMouseScale(1.0f, 1.0f);
    SetConfigFlags(kWindowFlags);
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(1336, 900, kWindowTitle);
    SetExitKey(KEY_NULL);
    SetTargetFPS(kStartFps);
    const auto& face = builtin_faces().front();
    std::vector<int> codepoints = font_codepoints();
    const Font font = LoadFontFromMemory(".ttf", face.bytes.data(), static_cast<int>(face.bytes.size()), 20,
                                         codepoints.data(), static_cast<int>(codepoints.size()));
    BeginDrawing();
    ClearBackground(palette::kTable);
    DrawTextEx(font, "0ms, bare start-up", Vector2{20.0f, 880.0f}, 20.0f, 1.0f, WHITE);
    EndDrawing();
    report_time(fd);
}

double startup_ms(Startup kind) {
    const auto start = Clock::now();
    const std::string report =
        child_report({kind == Startup::Client ? "--startup-client" : "--startup-bare"});
    if (report.empty())
        return -1;
    const Clock::time_point done{std::chrono::microseconds{std::atoll(report.c_str())}};
    return millis(done - start);
}

//----------------------------------------------------------------------------------
// Figures
//----------------------------------------------------------------------------------

struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return Spread{values[values.size() / 2], values.front(), values.back()};
}

void print_ratio(const char* what, const Spread& s) {
    std::printf("%-15s median %.3fx, blocks %.3f-%.3fx (spread %.1f%% of the median)\n", what, s.median,
                s.low, s.high, (s.high - s.low) / s.median * 100.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--startup-client") == 0)
        client_startup_child(argv[0], std::atoi(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], "--startup-bare") == 0)
        bare_startup_child(std::atoi(argv[2]));
    std::optional<std::string> shot_path;
    if (argc > 2 && std::strcmp(argv[1], "--shot") == 0)
        shot_path = argv[2];

    // Start-up first, in fresh processes, the two kinds alternating.
    std::vector<double> startup_client;
    std::vector<double> startup_bare;
    std::vector<double> startup_ratios;
    for (int i = 0; i < kStartupPairs; ++i) {
        const bool client_first = i % 2 == 0;
        const double first = startup_ms(client_first ? Startup::Client : Startup::Bare);
        const double second = startup_ms(client_first ? Startup::Bare : Startup::Client);
        const double client = client_first ? first : second;
        const double bare = client_first ? second : first;
        if (client <= 0 || bare <= 0) {
            std::fprintf(stderr, "frame_bench: a start-up child reported nothing (is DISPLAY set?)\n");
            continue;
        }
        startup_client.push_back(client);
        startup_bare.push_back(bare);
        startup_ratios.push_back(client / bare);
    }

    log::install(log::Level::Warn, QUILLFEN_BENCH_LOG_DIR "/frame_bench_log.txt");
    const auto services = ServiceContainer::create({"frame_bench", "server_addr=127.0.0.1"});
    const std::shared_ptr<App> app = register_client_services(services);
    open_client_window(LocalConfig{});
    install_client_backend(LocalConfig{});
    RlBackend& rl = quillfen::rl();
    // The frames measured are the steady ones: everything start-up left for later is in.
    rl.finish_loading();
    rl.static_textures["bench_art"] = plain_texture(256, 256, SKYBLUE);
    rl.static_textures["border"] = plain_texture(256, 392, GOLD);
    rl.static_textures["bg_wood_dark"] = plain_texture(128, 128, BROWN);
    rl.static_textures["card_back"] = plain_texture(256, 392, MAROON);
    SetTargetFPS(0);
    HideCursor();
    SetMousePosition(700, 620);
    {
        auto scenes = app->scenes.lock();
        scenes->insert(scenes->begin(), std::make_shared<BusyScene>());
    }
    app->alter_state([](GlobalState& s) { s.error = kWarningKey; });

    // Warm-up: the faces are composed, the windows open and their animations end.
    for (int i = 0; i < kWarmup; ++i)
        run_frame(*app);
    const BarePicture picture = bare_picture();
    for (int i = 0; i < kWarmup; ++i)
        bare_frame(picture, *app);

    std::vector<double> client_times;
    std::vector<double> bare_times;
    std::vector<double> ratios;
    unsigned long long allocations = 0;
    for (int block = 0; block < kBlocks; ++block) {
        std::vector<double> client_block;
        std::vector<double> bare_block;
        client_block.reserve(kBlockFrames);
        bare_block.reserve(kBlockFrames);
        const auto run_client = [&] {
            for (int f = 0; f < kBlockFrames; ++f) {
                const unsigned long long before = g_allocations.load(std::memory_order_relaxed);
                const auto start = Clock::now();
                run_frame(*app);
                const auto end = Clock::now();
                allocations += g_allocations.load(std::memory_order_relaxed) - before;
                client_block.push_back(millis(end - start));
            }
        };
        const auto run_bare = [&] {
            for (int f = 0; f < kBlockFrames; ++f) {
                const auto start = Clock::now();
                bare_frame(picture, *app);
                bare_block.push_back(millis(Clock::now() - start));
            }
        };
        if (block % 2 == 0) {
            run_client();
            run_bare();
        } else {
            run_bare();
            run_client();
        }
        ratios.push_back(median(client_block) / median(bare_block));
        client_times.insert(client_times.end(), client_block.begin(), client_block.end());
        bare_times.insert(bare_times.end(), bare_block.begin(), bare_block.end());
    }

    // Both pictures, one right after the other, with the status text the client showed.
    const int fps = GetFPS();
    const Image client_picture = client_shot(*app);
    const Image bare_picture_shot =
        bare_shot(picture, *app, status_line_text(0, app->build_label.snapshot(), fps, false));
    const PictureDifference difference = compare(ImageCopy(client_picture), ImageCopy(bare_picture_shot));
    if (shot_path)
        ExportImage(client_picture, shot_path->c_str());

    std::printf("frame_bench: %u cores, %dx%d window, frame cap off\n", std::thread::hardware_concurrency(),
                GetScreenWidth(), GetScreenHeight());
    std::printf("frames:         %d blocks of %d frames of each loop, alternating, after %d warm-up frames\n",
                kBlocks, kBlockFrames, kWarmup);
    std::printf("client frame    median %.3f ms\n", median(client_times));
    std::printf("bare frame      median %.3f ms\n", median(bare_times));
    print_ratio("frame ratio", spread(ratios));
    std::printf("allocations     %.2f per client frame (operator new)\n",
                static_cast<double>(allocations) / static_cast<double>(kBlocks * kBlockFrames));
    std::printf("pictures        %lld of %lld pixels differ by more than %d (largest difference %d)\n",
                difference.over, difference.pixels, kShotTolerance, difference.largest);
    if (startup_ratios.empty())
        return 1;
    std::printf("start-up        client median %.1f ms, bare median %.1f ms (%zu pairs)\n",
                median(startup_client), median(startup_bare), startup_ratios.size());
    print_ratio("start-up ratio", spread(startup_ratios));
    return 0;
}
