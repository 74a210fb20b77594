// wire_error: why decoding the wire encoding failed.
//
// Every decode returns its WireError to the caller; nothing here logs or stops.
#pragma once

#include <cstdint>   // field widths
#include <cstring>   // word loads in the ASCII check
#include <optional>  // Utf8 error length
#include <string>    // type names, text forms
#include <variant>   // the error kinds

#include "wire/inline.hpp"

namespace quillfen::wire {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// The integer types a variable-length integer can be read as or announce.
enum class IntegerType : std::uint8_t { U16, U32, U64, U128, I16, I32, I64, I128, Reserved };

// The input ended inside a value; `additional` more bytes were needed.
struct UnexpectedEnd {
    std::uint64_t additional = 0;
    bool operator==(const UnexpectedEnd&) const = default;
};

// A variable-length integer's marker announces a type too wide for the target.
struct InvalidIntegerType {
    IntegerType expected = IntegerType::U64;
    IntegerType found = IntegerType::Reserved;
    bool operator==(const InvalidIntegerType&) const = default;
};

// A variant index or optional marker outside [min, max].
struct UnexpectedVariant {
    std::string type_name;
    std::uint32_t min = 0;
    std::uint32_t max = 0;
    std::uint32_t found = 0;
    bool operator==(const UnexpectedVariant&) const = default;
};

// A text's bytes are not valid UTF-8: the first bad sequence starts at `valid_up_to`
// and is `error_len` bytes long (absent when the input ends inside the sequence).
struct Utf8 {
    std::size_t valid_up_to = 0;
    std::optional<std::size_t> error_len;
    bool operator==(const Utf8&) const = default;
};

// A boolean byte other than 0 or 1.
struct InvalidBooleanValue {
    std::uint8_t value = 0;
    bool operator==(const InvalidBooleanValue&) const = default;
};

// What the input describes would take more memory than one decode may build: more than
// `limit` bytes, or more than the allocator could give.
struct SizeLimit {
    std::uint64_t limit = 0;
    bool operator==(const SizeLimit&) const = default;
};

using WireError =
    std::variant<UnexpectedEnd, InvalidIntegerType, UnexpectedVariant, Utf8, InvalidBooleanValue, SizeLimit>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The integer type's name as error texts show it ("U32", "I16", "Reserved").
const char* integer_type_name(IntegerType type);

// The error's text form, e.g. `UnexpectedEnd { additional: 3 }`, `InvalidBooleanValue(2)`,
// `SizeLimit { limit: 268435456 }`.
std::string to_text(const WireError& error);

namespace detail {

// Checks UTF-8 from byte `from` on, all bytes before it being ASCII.
std::optional<Utf8> check_utf8_from(const unsigned char* data, std::size_t size, std::size_t from);

// True when none of the sizeof(Word) bytes at `at` has its high bit set.
template <typename Word>
QF_WIRE_INLINE bool ascii_word(const unsigned char* at) {
    Word w;
    std::memcpy(&w, at, sizeof w);
    return (w & static_cast<Word>(0x8080808080808080ull)) == 0;
}

}  // namespace detail

// Checks UTF-8; returns the Utf8 error describing the first bad sequence, if any. ASCII
// runs are skipped eight bytes at a time; the first byte with its high bit set goes to the
// full check.
QF_WIRE_INLINE std::optional<Utf8> check_utf8(const unsigned char* data, std::size_t size) {
    std::size_t i = 0;
    if (size >= 8) {
        for (; i + 8 <= size; i += 8) {
            if (!detail::ascii_word<std::uint64_t>(data + i))
                return detail::check_utf8_from(data, size, i);
        }
        // The last word overlaps bytes already seen, which are ASCII.
        if (i == size || detail::ascii_word<std::uint64_t>(data + size - 8))
            return std::nullopt;
    } else if (size >= 4) {
        if (detail::ascii_word<std::uint32_t>(data) && detail::ascii_word<std::uint32_t>(data + size - 4))
            return std::nullopt;
    } else {
        for (; i < size; ++i) {
            if (data[i] >= 0x80)
                break;
        }
        if (i == size)
            return std::nullopt;
    }
    return detail::check_utf8_from(data, size, i);
}

}  // namespace quillfen::wire
