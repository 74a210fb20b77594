// lent_textures: plain stand-ins for the server's textures a scene draws, added to the
// backend for a test's (or a suite's) life and removed again (only those the backend did
// not hold).
#pragma once

#include <initializer_list>  // names
#include <span>              // names
#include <vector>            // the ones added

#include <raylib.h>

#include "toolkit/rl_backend.hpp"

namespace quillfen::testing {

class LentTextures {
  public:
    // The textures the match draws.
    LentTextures() : LentTextures({"bg_wood_dark", "card_back", "coin", "border", "medal", "chain_link"}) {}
    LentTextures(std::initializer_list<const char*> names)
        : LentTextures(std::span{names.begin(), names.size()}) {}
    explicit LentTextures(std::span<const char* const> names) {
        for (const char* name : names) {
            if (rl().static_textures.contains(name))
                continue;
            Image image = GenImageColor(8, 8, Color{200, 120, 40, 255});
            rl().static_textures.emplace(name, LoadTextureFromImage(image));
            UnloadImage(image);
            added_.push_back(name);
        }
    }
    LentTextures(const LentTextures&) = delete;
    LentTextures& operator=(const LentTextures&) = delete;
    ~LentTextures() {
        for (const char* name : added_) {
            UnloadTexture(rl().static_textures.at(name));
            rl().static_textures.erase(name);
        }
    }

  private:
    std::vector<const char*> added_;
};

}  // namespace quillfen::testing
