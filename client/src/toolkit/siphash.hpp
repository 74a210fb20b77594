// siphash: the SipHash family of keyed 64-bit hashes, fed incrementally. The GUI names
// its elements with SipHash-1-3 under the keys (0, 0); SipHash-2-4 shares the code.
#pragma once

#include <cstddef>      // byte counts
#include <cstdint>      // keys, words, the hash
#include <span>         // input bytes
#include <string_view>  // text input

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A SipHash-c-d state; every write appends to one message, finish() hashes it.
template <int CompressionRounds, int FinalRounds>
class SipHasher {
  public:
    // A fresh state under the 128-bit key (k0, k1).
    explicit SipHasher(std::uint64_t k0 = 0, std::uint64_t k1 = 0);

    // Appends bytes to the message.
    void write(std::span<const std::uint8_t> bytes);
    // Appends the bytes of text (no terminator).
    void write(std::string_view text);
    // The hash of everything written so far; the state itself is not changed.
    std::uint64_t finish() const;

  private:
    void compress(std::uint64_t word);

    std::uint64_t v0_, v1_, v2_, v3_;
    std::uint64_t tail_ = 0;  // pending bytes, little-endian
    std::size_t tail_len_ = 0;
    std::size_t length_ = 0;  // bytes written in total
};

using SipHash13 = SipHasher<1, 3>;
using SipHash24 = SipHasher<2, 4>;

extern template class SipHasher<1, 3>;
extern template class SipHasher<2, 4>;

}  // namespace quillfen
