/*
 * Computes SipHash over a message that arrives in pieces. write packs bytes into 64-bit words and
 * compress mixes each full word into the state. finish pads and finalises a copy, so writing can
 * go on afterwards.
 */
#include "toolkit/siphash.hpp"

#include <bit>  // rotl

namespace quillfen {

namespace {

struct Words {
    std::uint64_t v0, v1, v2, v3;

    // Additions wrap modulo 2^64 by design; changing the order or a rotation changes the hashes.
    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }
};

}  // namespace

template <int C, int D>
SipHasher<C, D>::SipHasher(std::uint64_t k0, std::uint64_t k1)
    : v0_(k0 ^ 0x736f6d6570736575ULL),
      v1_(k1 ^ 0x646f72616e646f6dULL),
      v2_(k0 ^ 0x6c7967656e657261ULL),
      v3_(k1 ^ 0x7465646279746573ULL) {}

template <int C, int D>
void SipHasher<C, D>::compress(std::uint64_t word) {
    Words w{v0_, v1_, v2_, v3_};
    // The word enters v3 before the rounds and v0 after them; both are part of the algorithm.
    w.v3 ^= word;
    for (int i = 0; i < C; ++i) {
        w.round();
    }
    w.v0 ^= word;
    v0_ = w.v0;
    v1_ = w.v1;
    v2_ = w.v2;
    v3_ = w.v3;
}

template <int C, int D>
void SipHasher<C, D>::write(std::span<const std::uint8_t> bytes) {
    length_ += bytes.size();
    for (const std::uint8_t byte : bytes) {
        // The cast comes first because a promoted int cannot be shifted by up to 56 bits. Bytes 01
        // 02 give 0x0201.
        tail_ |= static_cast<std::uint64_t>(byte) << (8 * tail_len_);
        if (++tail_len_ == 8) {
            compress(tail_);
            tail_ = 0;
            tail_len_ = 0;
        }
    }
}

template <int C, int D>
void SipHasher<C, D>::write(std::string_view text) {
    write(std::span{reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

template <int C, int D>
std::uint64_t SipHasher<C, D>::finish() const {
    SipHasher copy = *this;
    // At most 7 bytes are pending, so the top byte is free for the length modulo 256.
    copy.compress(copy.tail_ | (static_cast<std::uint64_t>(length_ & 0xff) << 56));
    Words w{copy.v0_, copy.v1_, copy.v2_ ^ 0xff, copy.v3_};
    for (int i = 0; i < D; ++i) {
        w.round();
    }
    return w.v0 ^ w.v1 ^ w.v2 ^ w.v3;
}

// The templates are defined only here, so other round counts need their own instantiation to link.
template class SipHasher<1, 3>;
template class SipHasher<2, 4>;

}  // namespace quillfen
