/*
 * Turns decoding errors into text and finds the first malformed UTF-8 sequence in a byte buffer.
 * The text side visits the error variant and formats the alternative it holds, with helpers for
 * integer type names and quoted type names. The UTF-8 side is the byte-by-byte scan that the
 * inline ASCII check falls back to, and its result is itself one of the error alternatives.
 */
#include "wire/wire_error.hpp"

#include <fmt/format.h>

namespace quillfen::wire {

const char* integer_type_name(IntegerType type) {
    switch (type) {
        case IntegerType::U16:
            return "U16";
        case IntegerType::U32:
            return "U32";
        case IntegerType::U64:
            return "U64";
        case IntegerType::U128:
            return "U128";
        case IntegerType::I16:
            return "I16";
        case IntegerType::I32:
            return "I32";
        case IntegerType::I64:
            return "I64";
        case IntegerType::I128:
            return "I128";
        case IntegerType::Reserved:
            return "Reserved";
    }
    // Reached only by a value that matches no enumerator, such as one made by a cast.
    return "Reserved";
}

namespace {

// Escapes only quotes and backslashes; control characters pass through as they are, unlike in
// append_quoted.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

}  // namespace

std::string to_text(const WireError& error) {
    // std::visit needs a call operator for every alternative, so a new error kind does not compile
    // until it is handled here. Doubled braces in the formats print as single ones.
    struct Visitor {
        std::string operator()(const UnexpectedEnd& e) const {
            return fmt::format("UnexpectedEnd {{ additional: {} }}", e.additional);
        }
        std::string operator()(const InvalidIntegerType& e) const {
            return fmt::format("InvalidIntegerType {{ expected: {}, found: {} }}",
                               integer_type_name(e.expected), integer_type_name(e.found));
        }
        std::string operator()(const UnexpectedVariant& e) const {
            return fmt::format(
                "UnexpectedVariant {{ type_name: {}, allowed: Range {{ min: {}, max: {} }}, found: {} }}",
                quoted(e.type_name), e.min, e.max, e.found);
        }
        std::string operator()(const Utf8& e) const {
            const std::string len = e.error_len ? fmt::format("Some({})", *e.error_len) : std::string{"None"};
            return fmt::format("Utf8 {{ inner: Utf8Error {{ valid_up_to: {}, error_len: {} }} }}",
                               e.valid_up_to, len);
        }
        std::string operator()(const InvalidBooleanValue& e) const {
            return fmt::format("InvalidBooleanValue({})", e.value);
        }
        std::string operator()(const SizeLimit& e) const {
            return fmt::format("SizeLimit {{ limit: {} }}", e.limit);
        }
    };
    return std::visit(Visitor{}, error);
}

namespace detail {

// The start i must be a sequence boundary, or a continuation byte there is reported as a bad lead.
// Reported offsets count from data, not from the start; when i equals size the result is empty,
// meaning valid.
std::optional<Utf8> check_utf8_from(const unsigned char* data, std::size_t size, std::size_t i) {
    while (i < size) {
        const unsigned char c = data[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead byte: the sequence length and the allowed range of the second byte
        // (which excludes overlong forms, surrogates and values past U+10FFFF).
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c == 0xE0) {
            // For example, E0 80 80 would be an overlong U+0000, ED A0 80 the surrogate U+D800,
            // and F4 90 80 80 the value U+110000; each fails at its second byte.
            len = 3, lo = 0xA0;
        } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
            len = 3;
        } else if (c == 0xED) {
            len = 3, hi = 0x9F;
        } else if (c == 0xF0) {
            len = 4, lo = 0x90;
        } else if (c >= 0xF1 && c <= 0xF3) {
            len = 4;
        } else if (c == 0xF4) {
            len = 4, hi = 0x8F;
        } else {
            return Utf8{i, 1};
        }
        for (std::size_t k = 1; k < len; ++k) {
            // Tested before the read, so a sequence cut off by the end, such as E2 82, never reads
            // past size and is reported without a length.
            if (i + k >= size)
                return Utf8{i, std::nullopt};
            const unsigned char cc = data[i + k];
            const unsigned char min = k == 1 ? lo : 0x80;
            const unsigned char max = k == 1 ? hi : 0xBF;
            // k is the number of bytes accepted before the bad one: E2 28 gives length 1, E2 82 28
            // gives 2.
            if (cc < min || cc > max)
                return Utf8{i, k};
        }
        i += len;
    }
    return std::nullopt;
}

}  // namespace detail

}  // namespace quillfen::wire
