// concurrent_map: a hash map shared between threads, split into shards that each have
// their own reader-writer lock.
//
// Readers of different keys, and readers of the same key, never block each other;
// a writer blocks only its own shard. Values leave the map as copies (cheap for the
// shared handles it is meant for), so no reference into the map outlives a lock.
// A value replaced or erased is handed back to the caller, so that its destruction
// happens outside the lock.
#pragma once

#include <cstddef>        // sizes
#include <functional>     // std::hash
#include <memory>         // the shard array
#include <mutex>          // std::unique_lock
#include <optional>       // lookup results
#include <shared_mutex>   // per-shard locks
#include <unordered_map>  // each shard's map
#include <utility>        // std::move

namespace quillfen {

template <typename K, typename V, typename Hash = std::hash<K>>
class ConcurrentMap {
  public:
    // The number of shards a map gets unless told otherwise.
    static constexpr std::size_t kDefaultShards = 16;

    // An empty map with the given number of shards (rounded up to a power of two).
    explicit ConcurrentMap(std::size_t shards = kDefaultShards)
        : count_(round_up(shards)), shards_(std::make_unique<Shard[]>(count_)) {}

    // Stores value under key; returns the value it replaced, if any.
    std::optional<V> insert(const K& key, V value) {
        Shard& s = shard(key);
        std::unique_lock guard{s.lock};
        auto [it, inserted] = s.map.try_emplace(key, std::move(value));
        if (inserted)
            return std::nullopt;
        std::optional<V> old{std::move(it->second)};
        it->second = std::move(value);
        return old;
    }

    // A copy of the value under key, or nothing.
    std::optional<V> find(const K& key) const {
        const Shard& s = shard(key);
        std::shared_lock guard{s.lock};
        const auto it = s.map.find(key);
        if (it == s.map.end())
            return std::nullopt;
        return it->second;
    }

    // True when key is present.
    bool contains(const K& key) const {
        const Shard& s = shard(key);
        std::shared_lock guard{s.lock};
        return s.map.contains(key);
    }

    // Removes key; returns the value it held, if any.
    std::optional<V> erase(const K& key) {
        Shard& s = shard(key);
        std::unique_lock guard{s.lock};
        const auto it = s.map.find(key);
        if (it == s.map.end())
            return std::nullopt;
        std::optional<V> old{std::move(it->second)};
        s.map.erase(it);
        return old;
    }

    // Number of entries (each shard counted under its own lock).
    std::size_t size() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            std::shared_lock guard{shards_[i].lock};
            n += shards_[i].map.size();
        }
        return n;
    }

    // Calls f(key, value) for every entry, shard by shard under each shard's read lock;
    // f must not write to this map.
    template <typename F>
    void for_each(F&& f) const {
        for (std::size_t i = 0; i < count_; ++i) {
            std::shared_lock guard{shards_[i].lock};
            for (const auto& [k, v] : shards_[i].map)
                f(k, v);
        }
    }

    // The number of shards.
    std::size_t shard_count() const { return count_; }

  private:
    struct Shard {
        mutable std::shared_mutex lock;
        std::unordered_map<K, V, Hash> map;
    };

    static std::size_t round_up(std::size_t n) {
        std::size_t p = 1;
        while (p < n)
            p <<= 1;
        return p;
    }

    std::size_t index(const K& key) const {
        // Mix the hash so that keys whose hashes differ only in high bits spread too.
        std::size_t h = Hash{}(key);
        h ^= h >> 33;
        h *= static_cast<std::size_t>(0xff51afd7ed558ccdULL);
        h ^= h >> 33;
        return h & (count_ - 1);
    }
    Shard& shard(const K& key) { return shards_[index(key)]; }
    const Shard& shard(const K& key) const { return shards_[index(key)]; }

    std::size_t count_;
    std::unique_ptr<Shard[]> shards_;
};

}  // namespace quillfen
