// packet_names: the names of the packet variants, as scenarios write them ("Ping").
//
// A name is the variant's own name; its index is its wire tag.
#pragma once

#include <cstdint>      // tags
#include <optional>     // lookups
#include <string_view>  // names

#include "messages/packet.hpp"

namespace quillfen::test_server {

// The name of the variant with this tag ("" for a tag of 64 or more).
std::string_view packet_name(std::size_t tag);

// The tag of the variant with this name, or nothing.
std::optional<std::size_t> packet_tag(std::string_view name);

// A packet of this tag with every member default-valued, or nothing for a tag above 63.
std::optional<Packet> default_packet(std::size_t tag);

}  // namespace quillfen::test_server
