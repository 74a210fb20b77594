// id: the textual identifier of cards, players, matches and other client-side keys.
//
// Two ids are equal when their texts are equal byte for byte; ids hash by their text so
// they serve as keys of ordered and hashed maps. On the wire an id is its text; its text
// form is Id("...").
#pragma once

#include <compare>      // ordering
#include <functional>   // std::hash
#include <string>       // the text
#include <string_view>  // hashing

#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct Id {
    std::string text;

    Id() = default;
    // An id holding a copy of the text.
    explicit Id(std::string text) : text(std::move(text)) {}

    // A fresh id of seven ASCII letters, each drawn uniformly from a-z and upper-cased with
    // probability one half, from the calling thread's generator (seeded by the system).
    static Id random();

    auto operator<=>(const Id&) const = default;
    bool operator==(const Id&) const = default;

    QUILLFEN_TUPLE_FIELDS(Id, text)
};

// The id's display form: its text unchanged.
inline const std::string& display(const Id& id) {
    return id.text;
}

}  // namespace quillfen

template <>
struct std::hash<quillfen::Id> {
    std::size_t operator()(const quillfen::Id& id) const noexcept {
        return std::hash<std::string_view>{}(id.text);
    }
};
