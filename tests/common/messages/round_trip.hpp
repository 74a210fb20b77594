// round_trip: checks a value's exact encoding and that it decodes back to itself.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen::testing {

using Bytes = std::vector<std::uint8_t>;

// Encodes to exactly `bytes`, decodes to an equal value that re-encodes byte-equal.
template <typename T>
void expect_wire(const T& value, const Bytes& bytes) {
    EXPECT_EQ(wire::encode(value), bytes) << wire::to_text(value);
    EXPECT_EQ(wire::encoded_size(value), bytes.size());
    auto back = wire::decode<T>(bytes);
    ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
    EXPECT_TRUE(back.value() == value) << wire::to_text(back.value());
    EXPECT_EQ(wire::encode(back.value()), bytes);
}

// Decoding `bytes` as T fails with exactly `error`.
template <typename T>
void expect_error(const Bytes& bytes, const wire::WireError& error) {
    auto got = wire::decode<T>(bytes);
    ASSERT_FALSE(got.ok()) << wire::to_text(got.value());
    EXPECT_EQ(got.error(), error) << wire::to_text(got.error());
}

}  // namespace quillfen::testing
