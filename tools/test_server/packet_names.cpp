/*
 * Expands the packet variant at compile time into a table of names and a table of constructors,
 * both indexed by tag, so adding or moving an alternative changes them together. Scenario names
 * become tags through packet_tag, and default_packet turns a tag into an empty packet.
 */
#include "packet_names.hpp"

#include <array>    // the tables
#include <utility>  // index sequences

namespace quillfen::test_server {

namespace {

template <std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> names_of(std::index_sequence<I...>) {
    return {std::variant_alternative_t<I, Packet::wire_variant>::wire_name...};
}

constexpr auto kNames = names_of(std::make_index_sequence<kPacketTagCount>{});

template <std::size_t... I>
Packet make_default(std::size_t tag, std::index_sequence<I...>) {
    using Maker = Packet (*)();
    // The tag is known only at run time but in_place_index needs a constant, so the pack expands
    // to one captureless lambda per alternative. There is no bounds check here; default_packet
    // makes it first.
    static constexpr Maker makers[] = {[] {
        return Packet{std::in_place_index<I>, std::variant_alternative_t<I, Packet::wire_variant>{}};
    }...};
    return makers[tag]();
}

}  // namespace

std::string_view packet_name(std::size_t tag) {
    return tag < kNames.size() ? kNames[tag] : std::string_view{};
}

std::optional<std::size_t> packet_tag(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name)
            return i;
    }
    return std::nullopt;
}

std::optional<Packet> default_packet(std::size_t tag) {
    if (tag >= kPacketTagCount)
        return std::nullopt;
    return make_default(tag, std::make_index_sequence<kPacketTagCount>{});
}

}  // namespace quillfen::test_server
