/*
 * Stores faces in a list ordered by recency, with an index from key to list node and a running
 * byte total. Lookups through use move a node to the front; insertion and budget changes evict
 * from the back. List, index and total must change together, and textures are released through
 * raylib.
 */
#include "cards/face_cache.hpp"

#include <algorithm>  // max

namespace quillfen {

std::uint64_t face_bytes(int width, int height, bool mipmapped) {
    std::uint64_t total = 0;
    std::uint64_t w = static_cast<std::uint64_t>(std::max(width, 1));
    std::uint64_t h = static_cast<std::uint64_t>(std::max(height, 1));
    // A 256 x 392 face takes 401408 bytes; with mipmaps, the 128 x 196 level adds 100352, and so
    // on down to 1 x 1.
    for (;;) {
        total += w * h * 4u;
        if (!mipmapped || (w == 1 && h == 1))
            return total;
        w = std::max<std::uint64_t>(w / 2, 1);
        h = std::max<std::uint64_t>(h / 2, 1);
    }
}

const CardFace* FaceCache::use(std::string_view key) {
    const auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    // Splicing relinks the node without copying it, so the iterator in the index stays valid.
    order_.splice(order_.begin(), order_, found->second);
    return &found->second->face;
}

const CardFace* FaceCache::find(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->face;
}

const CardFace& FaceCache::insert(std::string_view key, CardFace face) {
    const std::uint64_t bytes = face_bytes(face.texture.width, face.texture.height, face.mipmapped);
    const auto found = index_.find(key);
    if (found != index_.end()) {
        Entry& entry = *found->second;
        // Storing the same texture again must not unload it, as the new entry still uses it.
        if (entry.face.texture.id != face.texture.id)
            UnloadTexture(entry.face.texture);
        bytes_ -= entry.bytes;
        entry.face = face;
        entry.bytes = bytes;
        order_.splice(order_.begin(), order_, found->second);
    } else {
        order_.push_front(Entry{std::string(key), face, bytes});
        index_.emplace(order_.front().key, order_.begin());
    }
    bytes_ += bytes;
    // The new face is spared even when it alone passes the budget, so the returned reference stays
    // valid.
    evict_beyond_budget(&order_.front());
    return order_.front().face;
}

void FaceCache::clear() {
    for (const Entry& entry : order_)
        UnloadTexture(entry.face.texture);
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

void FaceCache::set_budget(std::uint64_t budget) {
    budget_ = budget;
    evict_beyond_budget(nullptr);
}

void FaceCache::evict_beyond_budget(const Entry* keep) {
    while (bytes_ > budget_ && !order_.empty() && &order_.back() != keep)
        erase(std::prev(order_.end()));
}

void FaceCache::erase(Order::iterator at) {
    UnloadTexture(at->face.texture);
    bytes_ -= at->bytes;
    // The index goes first: its key is read from the node the next line destroys.
    index_.erase(at->key);
    order_.erase(at);
}

}  // namespace quillfen
