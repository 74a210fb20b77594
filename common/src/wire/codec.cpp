/*
 * Holds the codec's out-of-line paths: raising errors and the multi-byte integer forms. The fail
 * helpers build a WireError and throw it through fail() as the Failure that decode() catches. The
 * integer pair takes over where the header's inline one-byte path ends, at values and markers
 * above 250.
 */
#include "wire/codec.hpp"

namespace quillfen::wire {

void Reader::fail(WireError error) {
    throw Failure{std::move(error)};
}

void Reader::fail_end(std::uint64_t additional) {
    fail(UnexpectedEnd{additional});
}

void Reader::fail_size() {
    fail(SizeLimit{kDecodeMemoryLimit});
}

void Reader::fail_variant(std::string_view type_name, std::uint32_t max, std::uint32_t found) {
    fail(UnexpectedVariant{std::string{type_name}, 0, max, found});
}

namespace detail {

// Needs v above 250: a smaller value would take 3 bytes here where varint_size() counted 1.
void write_wide_varint(Writer& w, std::uint64_t v) {
    if (v <= 0xFFFF) {
        const auto x = static_cast<std::uint16_t>(v);
        w.byte(251);
        w.bytes(&x, 2);
    } else if (v <= 0xFFFFFFFFull) {
        const auto x = static_cast<std::uint32_t>(v);
        w.byte(252);
        w.bytes(&x, 4);
    } else {
        w.byte(253);
        w.bytes(&v, 8);
    }
}

std::uint64_t read_wide_varint(Reader& r, std::uint8_t marker, unsigned bits, IntegerType expected) {
    std::size_t n = 0;
    IntegerType announced = IntegerType::Reserved;
    const bool is_signed = expected == IntegerType::I16 || expected == IntegerType::I64;
    switch (marker) {
        case 251:
            n = 2, announced = is_signed ? IntegerType::I16 : IntegerType::U16;
            break;
        case 252:
            n = 4, announced = is_signed ? IntegerType::I32 : IntegerType::U32;
            break;
        case 253:
            n = 8, announced = is_signed ? IntegerType::I64 : IntegerType::U64;
            break;
        case 254:
            n = 16, announced = is_signed ? IntegerType::I128 : IntegerType::U128;
            break;
        default:
            Reader::fail(InvalidIntegerType{expected, IntegerType::Reserved});
    }
    // Checked before any payload is taken: marker 252 fails for a 16-bit target (32 > 16), while
    // 251 passes for a 64-bit one.
    if (n == 16 || n * 8 > bits)
        Reader::fail(InvalidIntegerType{expected, announced});
    const std::uint8_t* v = r.take(n);
    // Starting at zero keeps the high bytes clear when n is 2 or 4.
    std::uint64_t out = 0;
    std::memcpy(&out, v, n);
    return out;
}

}  // namespace detail

}  // namespace quillfen::wire
