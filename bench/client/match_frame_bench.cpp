// match_frame_bench: frame times of the client's own frame loop on a busy match screen
// (both rows full, both hands, both decks, the hero, the flying coins, the side panel,
// the chat expanded with a long history) against a bare raylib loop drawing as many
// textured quads and text lines, in one process with the frame cap off. After a warm-up
// the two loops alternate in blocks (the match first in even blocks, the bare loop first
// in odd ones), so drift on a shared machine hits both; the figure is the median of the
// blocks' ratios (median match frame over median bare frame) and their spread.
// Needs a display (run under xvfb-run). Prints the medians, 99th percentiles and ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <raylib.h>

#include "bench_blocks.hpp"
#include "bench_match.hpp"
#include "core/app/app.hpp"
#include "core/app/frame_loop.hpp"
#include "core/overlays/wooden_table.hpp"
#include "lib/log.hpp"
#include "match/chat_window.hpp"
#include "match/pvp_scene.hpp"
#include "network/network_manager.hpp"
#include "services/service_container.hpp"
#include "startup/startup.hpp"
#include "toolkit/palette.hpp"  // colours by role
#include "toolkit/rl_backend.hpp"

namespace {

using namespace quillfen;
using namespace quillfen::bench;
constexpr int kRowCards = 10;
constexpr int kHandCards = 8;
constexpr int kDeckCards = 12;
constexpr int kCoins = 15;
constexpr int kChatLines = 500;
// Texts the panel and the chat draw in a frame: 8 labels, headings, the visible lines.
constexpr int kTextLines = 40;

RenderCard bench_card(const std::string& id, int n, Point pos, float scale, float rotation) {
    Card card;
    card.id = "bench_card_" + std::to_string(n % 6);
    card.attack = n;
    card.debuff = n % 3;
    card.rarity = static_cast<Rarity>(n % 4);
    RenderCard shown{Id{id}, card};
    shown.tex_name = "bench_art";
    shown.pos = pos;
    shown.scale = scale;
    shown.rotation = rotation;
    shown.shadow = true;
    return shown;
}

// A match in its rounds, laid out as the server's messages would leave it.
void busy_match(PvpScene& scene, Point screen) {
    auto state = scene.state.lock();
    state->game_id = Id{"bench-game"};
    state->phase = GamePhase::GameInProgress;
    state->table.player.id = Id{"me"};
    state->table.enemy.id = Id{"rival"};
    PlayerPublicProfile me;
    me.id = Id{"me"};
    me.name = "Bencher";
    PlayerPublicProfile rival;
    rival.id = Id{"rival"};
    rival.name = "Rival";
    state->table.player.profile = me;
    state->table.enemy.profile = rival;
    state->current_move.pid = Id{"me"};
    state->current_move.started_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
    state->current_move.move_end = state->current_move.started_ms + 3'600'000;
    state->bank = 1234;
    state->round = 2;
    state->show_round_ability = false;
    int n = 0;
    for (TableSide* side : {&state->table.player, &state->table.enemy}) {
        for (int i = 0; i < kRowCards; ++i, ++n)
            side->row.cards.push_back(bench_card("row" + std::to_string(n), n, {}, 0.4f, 0.0f));
        for (int i = 0; i < kHandCards; ++i, ++n)
            side->hand.cards.push_back(bench_card("hand" + std::to_string(n), n, {}, 0.45f, 0.0f));
        for (int i = 0; i < kDeckCards; ++i, ++n) {
            side->deck.cards.push_back(bench_card("deck" + std::to_string(n), n, {}, 0.5f, 0.0f));
            side->deck.cards.back().visible = false;
        }
    }
    for (TableSide* side : {&state->table.enemy, &state->table.player}) {
        for (RenderCard& card : side->hand.cards)
            card.tex_name = side == &state->table.enemy ? "" : card.tex_name;
    }
    state->table.player.hero =
        bench_card("hero", 99, Point{screen.x - 240.0f, screen.y - 300.0f}, 0.8f, 0.0f);
    state->table.update_all_positions(BoardGeometry{screen, Point{}});
    for (int i = 0; i < kChatLines; ++i)
        state->chat.push_back(
            ChatMessage{Id{i % 2 == 0 ? "me" : "rival"}, i, "line of chat number " + std::to_string(i)});
    auto coins = scene.coins.lock();
    for (int i = 0; i < kCoins; ++i) {
        CoinSprite coin;
        coin.pos = Point{300.0f + 50.0f * static_cast<float>(i), 200.0f};
        coin.animation = animation::Jitter{false, Point{}, 20.0f, 30.0f, coin.pos};
        coins->push_back(coin);
    }
}

// Frame times of `frames` runs of the loop body.
template <typename F>
std::vector<double> timed(int frames, F&& frame) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        frame();
        times.push_back(millis(Clock::now() - start));
    }
    return times;
}

// The baseline: as many textured quads (table tiles, then card faces) and text lines,
// straight through raylib.
void bare_frame(int tiles, int cards) {
    const Texture2D tile = quillfen::rl().get_static_tex("bg_wood_dark");
    const Texture2D face = quillfen::rl().get_static_tex("bench_art");
    const Font& font = quillfen::rl().fonts.at("play-22");
    {
        BeginDrawing();
        ClearBackground(palette::kTable);
        for (int q = 0; q < tiles + cards; ++q) {
            const Texture2D& t = q < tiles ? tile : face;
            DrawTexturePro(t, Rectangle{0, 0, static_cast<float>(t.width), static_cast<float>(t.height)},
                           Rectangle{static_cast<float>(q % 11) * 128.0f,
                                     static_cast<float>(q / 11 % 8) * 128.0f, 128.0f, 128.0f},
                           Vector2{}, 0.0f, WHITE);
        }
        for (int l = 0; l < kTextLines; ++l)
            DrawTextEx(font, "line of chat number", Vector2{900.0f, 10.0f + static_cast<float>(l) * 21.0f},
                       22.0f, 1.0f, WHITE);
        DrawRectangleRec(Rectangle{3, 0, 256, 900}, Color{0, 0, 0, 230});
        EndDrawing();
    }
}

}  // namespace

int main() {
    log::install(log::Level::Warn, QUILLFEN_BENCH_LOG_DIR "/match_frame_bench_log.txt");
    const BenchClient client = open_match_client("match_frame_bench");
    const std::shared_ptr<ServiceContainer>& services = client.services;
    const std::shared_ptr<App>& app = client.app;
    RlBackend& rl = quillfen::rl();
    const auto scene = services->get<PvpScene>();
    busy_match(*scene, rl.screen_size);
    open_chat_window(rl, kChatLines);
    rl.windows.at(std::string{kChatWindow}).minimized = false;
    rl.windows.at(std::string{kChatWindow}).rect.x = rl.screen_size.x - 720.0f;

    const int tiles = static_cast<int>(wooden_table_tiles(rl.screen_size).size());
    const int cards = 2 * (kRowCards + kHandCards) + 3 + kCoins;
    const auto match_frame = [&] { run_frame(*app); };
    const auto bare = [&] { bare_frame(tiles, cards); };
    std::fprintf(stderr, "measuring %d blocks of %d frames of each loop\n", kBlocks, kBlockFrames);
    timed(kWarmup, match_frame);
    timed(kWarmup, bare);
    std::vector<double> client_all;
    std::vector<double> bare_all;
    std::vector<double> ratios;
    for (int block = 0; block < kBlocks; ++block) {
        std::vector<double> c;
        std::vector<double> b;
        if (block % 2 == 0) {
            c = timed(kBlockFrames, match_frame);
            b = timed(kBlockFrames, bare);
        } else {
            b = timed(kBlockFrames, bare);
            c = timed(kBlockFrames, match_frame);
        }
        ratios.push_back(figures(c).median / figures(b).median);
        client_all.insert(client_all.end(), c.begin(), c.end());
        bare_all.insert(bare_all.end(), b.begin(), b.end());
    }
    const Figures c = figures(client_all);
    const Figures b = figures(bare_all);
    std::sort(ratios.begin(), ratios.end());
    benchmark::DoNotOptimize(c);
    std::printf("blocks: %d of %d frames, frame cap off, %dx%d\n", kBlocks, kBlockFrames, GetScreenWidth(),
                GetScreenHeight());
    std::printf("match frame   median %.3f ms  p99 %.3f ms\n", c.median, c.p99);
    std::printf("bare loop     median %.3f ms  p99 %.3f ms  (%d quads, %d lines)\n", b.median, b.p99,
                tiles + cards, kTextLines);
    std::printf("ratio         median of the blocks %.2fx (blocks %.2f-%.2fx)\n", ratios[ratios.size() / 2],
                ratios.front(), ratios.back());
    return 0;
}
