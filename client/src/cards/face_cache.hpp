// face_cache: the composed card faces, held within a budget of bytes, the least recently
// drawn face evicted (and unloaded) first when a new one would pass it; and the time the
// frame being drawn has spent composing, so that no frame waits on many compositions.
//
// A face's bytes are those of its texture's levels (width x height x 4 for the first, a
// quarter of that and so on for a mipmap chain). The budget holds every face a screen
// shows with room to spare; a screen that showed more would see its least recently drawn
// faces composed again, never an unbounded cache. The cache never unloads a texture on
// its own destruction: clear() does, while the graphics context is alive.
#pragma once

#include <chrono>         // composition time
#include <cstdint>        // bytes and frame numbers
#include <functional>     // the transparent hash
#include <list>           // recency order
#include <string>         // keys
#include <string_view>    // lookups
#include <unordered_map>  // the index
#include <unordered_set>  // the faces drawn directly this frame

#include <raylib.h>  // Texture2D

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// 128 MiB: a screen shows at most about 150 distinct faces at once (the inventory's deck,
// collection and craft grid), about 80 MiB with their mipmap chains; the rest keeps the
// faces of the screen left last, and the whole stays a fraction of the client's memory.
inline constexpr std::uint64_t kFaceCacheBudget = 128ull << 20;

// Composition time a frame may spend before the faces still missing wait for a later
// frame (drawn directly meanwhile); a frame's first composition is never refused.
inline constexpr std::chrono::microseconds kFaceFrameBudget{2000};

// One composed face: its texture and whether the texture has its mipmap chain.
struct CardFace {
    Texture2D texture{};
    bool mipmapped = false;
};

// Bytes of a face texture of that size, with or without its mipmap chain.
std::uint64_t face_bytes(int width, int height, bool mipmapped);

class FaceCache {
  public:
    explicit FaceCache(std::uint64_t budget = kFaceCacheBudget) : budget_(budget) {}
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;
    // A moved list keeps its nodes, so the index stays valid.
    FaceCache(FaceCache&&) = default;
    FaceCache& operator=(FaceCache&&) = default;

    // The face under key, marked as the most recently drawn; nullptr when absent.
    const CardFace* use(std::string_view key);
    // The face under key without changing the order; nullptr when absent.
    const CardFace* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // Stores the face as the most recently drawn, unloading one it replaces, then evicts
    // the least recently drawn others while the bytes pass the budget. Returns the face.
    const CardFace& insert(std::string_view key, CardFace face);
    // Unloads every face.
    void clear();

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    std::uint64_t bytes() const { return bytes_; }
    std::uint64_t budget() const { return budget_; }
    // A new budget, evicting at once down to it.
    void set_budget(std::uint64_t budget);

    // Per-frame composition time. begin_frame starts a frame's account; may_compose tells
    // whether the frame may compose one more face; spend books a composition's time.
    void begin_frame() {
        spent_ = {};
        drawn_directly_.clear();
    }
    bool may_compose() const { return spent_ < frame_budget; }
    void spend(std::chrono::nanoseconds time) { spent_ += time; }
    // Whether the missing face under key may be drawn directly this time. A frame draws
    // each face directly once at most: composing it costs about one more direct drawing
    // and spares every other card of that face, so at its second drawing in the frame the
    // face is composed whatever the time spent. With no time at all, always.
    bool may_draw_directly(std::string_view key) {
        if (frame_budget.count() <= 0)
            return true;
        if (drawn_directly_.find(key) != drawn_directly_.end())
            return false;
        drawn_directly_.emplace(key);
        return true;
    }
    // Composition time per frame (kFaceFrameBudget; zero composes nothing: every missing
    // face is drawn directly).
    std::chrono::nanoseconds frame_budget = kFaceFrameBudget;

  private:
    struct Entry {
        std::string key;
        CardFace face;
        std::uint64_t bytes = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Order = std::list<Entry>;

    void evict_beyond_budget(const Entry* keep);
    void erase(Order::iterator at);

    // Most recently drawn first.
    Order order_;
    std::unordered_map<std::string, Order::iterator, KeyHash, std::equal_to<>> index_;
    std::uint64_t bytes_ = 0;
    std::uint64_t budget_;
    std::chrono::nanoseconds spent_{};
    std::unordered_set<std::string, KeyHash, std::equal_to<>> drawn_directly_;
};

}  // namespace quillfen
