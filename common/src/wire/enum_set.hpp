// enum_set: an ordered set of the values of a plain enumeration, held as one bit per value
// (no allocation), with the interface of a std::set where it is used.
//
// Wire form as a set: the member count, then the members in ascending order; decoding
// accepts members in any order and collapses repeats. Text form: {A, B} in ascending order.
#pragma once

#include <bit>               // iteration order
#include <cstddef>           // sizes
#include <cstdint>           // the bit word
#include <initializer_list>  // literal sets
#include <iterator>          // iterator category
#include <utility>           // insert's result pair

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen::wire {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A set of values 0..N-1 of the enumeration E.
template <typename E, std::size_t N>
class EnumSet {
    static_assert(std::is_enum_v<E>, "EnumSet holds enumeration values");
    static_assert(N >= 1 && N <= 64, "EnumSet holds at most 64 values");
    using Bits = std::uint64_t;

  public:
    using key_type = E;
    using value_type = E;
    using size_type = std::size_t;

    // Walks the members in ascending order.
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = E;
        using difference_type = std::ptrdiff_t;
        using pointer = const E*;
        using reference = E;

        const_iterator() = default;
        E operator*() const { return static_cast<E>(std::countr_zero(rest_)); }
        const_iterator& operator++() {
            rest_ &= rest_ - 1;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

      private:
        friend class EnumSet;
        explicit const_iterator(Bits rest) : rest_(rest) {}
        Bits rest_ = 0;
    };
    using iterator = const_iterator;

    EnumSet() = default;
    EnumSet(std::initializer_list<E> values) : EnumSet(values.begin(), values.end()) {}
    template <typename It>
    EnumSet(It first, It last) {
        for (; first != last; ++first)
            insert(*first);
    }

    const_iterator begin() const { return const_iterator{bits_}; }
    const_iterator end() const { return const_iterator{0}; }
    size_type size() const {
        // Bit counting by halves: std::popcount becomes a library call on baseline x86-64.
        Bits x = bits_ - ((bits_ >> 1) & 0x5555555555555555ull);
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<size_type>((x * 0x0101010101010101ull) >> 56);
    }
    bool empty() const { return bits_ == 0; }
    static constexpr size_type max_size() { return N; }

    bool contains(E v) const { return in_range(v) && (bits_ & bit(v)) != 0; }
    size_type count(E v) const { return contains(v) ? 1 : 0; }

    // Adds the value (values outside 0..N-1 are not held); true when it was not a member.
    std::pair<const_iterator, bool> insert(E v) {
        if (!in_range(v))
            return {end(), false};
        const bool added = (bits_ & bit(v)) == 0;
        bits_ |= bit(v);
        return {const_iterator{bits_ & ~(bit(v) - 1)}, added};
    }
    // Adds the value; the position is only a hint, as for a std::set.
    const_iterator insert(const_iterator, E v) { return insert(v).first; }

    // Removes the value; the number removed (0 or 1).
    size_type erase(E v) {
        const size_type n = count(v);
        if (n != 0)
            bits_ &= ~bit(v);
        return n;
    }
    void clear() { bits_ = 0; }

    bool operator==(const EnumSet&) const = default;

  private:
    static bool in_range(E v) { return static_cast<std::size_t>(v) < N; }
    static Bits bit(E v) { return Bits{1} << static_cast<std::size_t>(v); }

    Bits bits_ = 0;
};

//----------------------------------------------------------------------------------
// Wire<T> and Text<T>
//----------------------------------------------------------------------------------

template <typename E, std::size_t N>
struct Wire<EnumSet<E, N>> : detail::ReadByFilling<EnumSet<E, N>> {
    using S = EnumSet<E, N>;
    // Every member index is below 251, so each takes one byte.
    static_assert(N <= 250);
    static std::size_t size(const S& s) { return 1 + s.size(); }
    static void write(Writer& w, const S& s) {
        w.byte(static_cast<std::uint8_t>(s.size()));
        for (const E v : s)
            w.byte(static_cast<std::uint8_t>(v));
    }
    static void read_into(Reader& r, S& s) { detail::read_members(r, s); }
};

template <typename E, std::size_t N>
struct Text<EnumSet<E, N>> {
    static void append(std::string& out, const EnumSet<E, N>& s) { detail::append_list(out, s, '{', '}'); }
};

}  // namespace quillfen::wire
