// codec: the binary encoding of every value that crosses the connection or sits in
// "ass.bin". Little-endian, no self-description; integers other than single bytes use
// the variable-length form (0..250 one byte; 251 + u16; 252 + u32; 253 + u64), signed
// values are zigzagged, variants are a u32 index then the alternative's fields.
//
// Each wire type has a `Wire<T>` with three operations: `size` (exact encoded bytes),
// `write` (append exactly that many), `read` (consume exactly the value's bytes, or
// fail). A read also pays for the memory it builds: every list, text, byte list, map
// and set is charged in bytes to the decode's budget (kDecodeMemoryLimit unless the
// caller shares one across several decodes, as a frame's packets do), lists reserve at
// most kReserveLimit bytes ahead of their elements, and a decode that would pass its
// budget, or that the allocator refuses, fails with SizeLimit. So a count that lies, or
// small elements that are large in memory, cannot take the process past the budget. Records, variants and
// enumerations get theirs from their field list (wire/fields.hpp); containers, texts and numbers are defined
// here.
#pragma once

#include <algorithm>      // bounded reservations
#include <bit>            // endianness check
#include <cstdint>        // fixed-width integers
#include <cstring>        // memcpy
#include <map>            // map encoding
#include <new>            // allocation failures
#include <optional>       // optional encoding
#include <set>            // set encoding
#include <span>           // input ranges
#include <string>         // texts
#include <tuple>          // tuples and field lists
#include <type_traits>    // detection
#include <unordered_map>  // map encoding
#include <unordered_set>  // set encoding
#include <utility>        // pairs
#include <variant>        // variants and results
#include <vector>         // lists and byte lists

#include "wire/fields.hpp"
#include "wire/inline.hpp"
#include "wire/wire_error.hpp"

static_assert(std::endian::native == std::endian::little, "the wire codec assumes a little-endian host");

namespace quillfen::wire {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// Thrown inside a read; decode() turns it into a Result. Never escapes decode().
struct Failure {
    WireError error;
};

// The most memory one decode builds, in bytes: far above any real message (the largest,
// the assets bundle, is about its frame's size in memory), and low enough that a frame
// under the frame limit cannot take the client past a few hundred MiB.
inline constexpr std::size_t kDecodeMemoryLimit = std::size_t{256} << 20;
// The most a list reserves ahead of its elements, in bytes; past it, it grows as its
// elements actually decode.
inline constexpr std::size_t kReserveLimit = std::size_t{1} << 20;
// What one entry of a map or set costs beyond its key and value (node links and colour,
// or hash-chain link, hash and bucket slot).
inline constexpr std::size_t kNodeOverhead = 4 * sizeof(void*);

// A cursor over the input of one decode, and the bytes of memory it may still build.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes, std::size_t budget = kDecodeMemoryLimit)
        : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()), budget_(budget) {}

    std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }
    std::size_t position() const { return static_cast<std::size_t>(p_ - begin_); }
    // Bytes of memory the decode may still build.
    std::size_t budget() const { return budget_; }

    // Pays for bytes of memory about to be built, failing with SizeLimit past the budget.
    QF_WIRE_INLINE void charge(std::size_t bytes) {
        if (bytes > budget_) [[unlikely]]
            fail_size();
        budget_ -= bytes;
    }

    // Consumes n bytes, failing with UnexpectedEnd when fewer remain.
    QF_WIRE_INLINE const std::uint8_t* take(std::size_t n) {
        if (n > remaining()) [[unlikely]]
            fail_end(n - remaining());
        const std::uint8_t* at = p_;
        p_ += n;
        return at;
    }
    // Consumes one byte, failing with UnexpectedEnd when none remains.
    QF_WIRE_INLINE std::uint8_t byte() {
        if (p_ == end_) [[unlikely]]
            fail_end(1);
        return *p_++;
    }

    // Stops the decode with the error.
    [[noreturn]] static void fail(WireError error);
    // Stops the decode with UnexpectedEnd: `additional` more bytes were needed.
    [[noreturn]] static void fail_end(std::uint64_t additional);
    // Stops the decode with UnexpectedVariant for an index outside [0, max] of the type.
    [[noreturn]] static void fail_variant(std::string_view type_name, std::uint32_t max, std::uint32_t found);
    // Stops the decode with SizeLimit: it would build more than kDecodeMemoryLimit.
    [[noreturn]] static void fail_size();

  private:
    const std::uint8_t* begin_;
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::size_t budget_;
};

// Appends into a buffer already sized by the size pass; never grows it.
class Writer {
  public:
    explicit Writer(std::uint8_t* out) : p_(out) {}
    QF_WIRE_INLINE void bytes(const void* data, std::size_t n) {
        const auto* from = static_cast<const std::uint8_t*>(data);
        // Short runs (most texts) as two overlapping fixed-size copies, not a library call.
        if (n >= 8 && n <= 16) {
            std::memcpy(p_, from, 8);
            std::memcpy(p_ + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(p_, from, 4);
            std::memcpy(p_ + n - 4, from + n - 4, 4);
        } else if (n > 16) {
            std::memcpy(p_, from, n);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                p_[i] = from[i];
        }
        p_ += n;
    }
    QF_WIRE_INLINE void byte(std::uint8_t b) { *p_++ = b; }
    std::uint8_t* position() const { return p_; }

  private:
    std::uint8_t* p_;
};

// A decoded value or the error of the first read that failed.
template <typename T>
class Result {
  public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(WireError error) : v_(std::in_place_index<1>, std::move(error)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    const WireError& error() const { return std::get<1>(v_); }

  private:
    std::variant<T, WireError> v_;
};

template <typename T, typename Enable = void>
struct Wire;

//----------------------------------------------------------------------------------
// Module Functions: variable-length integers and zigzag
//----------------------------------------------------------------------------------

namespace detail {

// The marker forms, kept out of line so that the one-byte form inlines to a compare.
void write_wide_varint(Writer& w, std::uint64_t v);
std::uint64_t read_wide_varint(Reader& r, std::uint8_t marker, unsigned bits, IntegerType expected);

}  // namespace detail

// Encoded size of an unsigned value in the variable-length form.
QF_WIRE_INLINE constexpr std::size_t varint_size(std::uint64_t v) {
    if (v <= 250) [[likely]]
        return 1;
    return v <= 0xFFFF ? 3 : v <= 0xFFFFFFFFull ? 5 : 9;
}

// Writes v in its shortest variable-length form.
QF_WIRE_INLINE void write_varint(Writer& w, std::uint64_t v) {
    if (v <= 250) [[likely]]
        w.byte(static_cast<std::uint8_t>(v));
    else
        detail::write_wide_varint(w, v);
}

// Reads a variable-length integer for a target of `bits` width (16, 32 or 64); any
// form not wider than the target is accepted, shortest or not.
QF_WIRE_INLINE std::uint64_t read_varint(Reader& r, unsigned bits, IntegerType expected) {
    const std::uint8_t b = r.byte();
    if (b <= 250) [[likely]]
        return b;
    return detail::read_wide_varint(r, b, bits, expected);
}

constexpr std::uint64_t zigzag64(std::int64_t n) {
    return (static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63);
}
constexpr std::int64_t unzigzag64(std::uint64_t u) {
    return static_cast<std::int64_t>((u >> 1) ^ (~(u & 1) + 1));
}
constexpr std::uint16_t zigzag16(std::int16_t n) {
    return static_cast<std::uint16_t>((static_cast<std::uint16_t>(n) << 1) ^
                                      static_cast<std::uint16_t>(n >> 15));
}
constexpr std::int16_t unzigzag16(std::uint16_t u) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>((u >> 1) ^ static_cast<std::uint16_t>(~(u & 1) + 1)));
}

// Reads a length or count (u64) and checks nothing else.
QF_WIRE_INLINE std::uint64_t read_length(Reader& r) {
    return read_varint(r, 64, IntegerType::U64);
}

//----------------------------------------------------------------------------------
// Module Functions: encode and decode
//----------------------------------------------------------------------------------

// Types whose Wire<T> reads into an existing value (the records, containers and texts).
template <typename T>
concept ReadsInPlace = requires(Reader& r, T& v) {
    Wire<T>::read_into(r, v);
};

// Exact encoded size of a value.
template <typename T>
QF_WIRE_INLINE std::size_t encoded_size(const T& value) {
    return Wire<T>::size(value);
}

// Appends the value's encoding to `out` (one resize of the exact size).
template <typename T>
void encode_into(std::vector<std::uint8_t>& out, const T& value) {
    const std::size_t at = out.size();
    out.resize(at + Wire<T>::size(value));
    Writer w{out.data() + at};
    Wire<T>::write(w, value);
}

// Encodes a value into a new byte list of exactly its size.
template <typename T>
std::vector<std::uint8_t> encode(const T& value) {
    std::vector<std::uint8_t> out;
    encode_into(out, value);
    return out;
}

// Reads one value from a reader (throws Failure; for use inside Wire<T>::read).
template <typename T>
T read(Reader& r) {
    return Wire<T>::read(r);
}

// Reads one value over `v`, replacing all of its contents; in place where the type allows,
// so that nested records, lists and texts are filled where they will live.
template <typename T>
QF_WIRE_INLINE void read_into(Reader& r, T& v) {
    if constexpr (ReadsInPlace<T>)
        Wire<T>::read_into(r, v);
    else
        v = Wire<T>::read(r);
}

// Decodes one value from the start of the bytes, building at most `budget` bytes of
// memory, and leaves in `budget` what is left of it; bytes after the value are not examined.
template <typename T>
Result<T> decode(std::span<const std::uint8_t> bytes, std::size_t& budget) {
    Reader r{bytes, budget};
    try {
        Result<T> out{Wire<T>::read(r)};
        budget = r.budget();
        return out;
    } catch (Failure& f) {
        return Result<T>{std::move(f.error)};
    } catch (const std::bad_alloc&) {
        return Result<T>{WireError{SizeLimit{kDecodeMemoryLimit}}};
    }
}

// Decodes one value from the start of the bytes with a budget of its own.
template <typename T>
Result<T> decode(std::span<const std::uint8_t> bytes) {
    std::size_t budget = kDecodeMemoryLimit;
    return decode<T>(bytes, budget);
}

namespace detail {

// `read` for a Wire<T> that reads in place: a default value, filled.
template <typename T>
struct ReadByFilling {
    static T read(Reader& r) {
        T v{};
        Wire<T>::read_into(r, v);
        return v;
    }
};

// Reads a new element at the back of a list, in place when it can be default-constructed.
template <typename C>
void read_back(Reader& r, C& c) {
    using T = typename C::value_type;
    if constexpr (std::is_default_constructible_v<T>)
        read_into(r, c.emplace_back());
    else
        c.push_back(Wire<T>::read(r));
}

}  // namespace detail

//----------------------------------------------------------------------------------
// Wire<T>: numbers, texts, byte lists
//----------------------------------------------------------------------------------

template <>
struct Wire<bool> {
    QF_WIRE_INLINE static std::size_t size(bool) { return 1; }
    QF_WIRE_INLINE static void write(Writer& w, bool v) { w.byte(v ? 1 : 0); }
    QF_WIRE_INLINE static bool read(Reader& r) {
        const std::uint8_t b = r.byte();
        if (b > 1) [[unlikely]]
            Reader::fail(InvalidBooleanValue{b});
        return b == 1;
    }
};

template <>
struct Wire<std::uint8_t> {
    QF_WIRE_INLINE static std::size_t size(std::uint8_t) { return 1; }
    QF_WIRE_INLINE static void write(Writer& w, std::uint8_t v) { w.byte(v); }
    QF_WIRE_INLINE static std::uint8_t read(Reader& r) { return r.byte(); }
};

template <>
struct Wire<std::uint16_t> {
    QF_WIRE_INLINE static std::size_t size(std::uint16_t v) { return varint_size(v); }
    QF_WIRE_INLINE static void write(Writer& w, std::uint16_t v) { write_varint(w, v); }
    QF_WIRE_INLINE static std::uint16_t read(Reader& r) {
        return static_cast<std::uint16_t>(read_varint(r, 16, IntegerType::U16));
    }
};

template <>
struct Wire<std::uint32_t> {
    QF_WIRE_INLINE static std::size_t size(std::uint32_t v) { return varint_size(v); }
    QF_WIRE_INLINE static void write(Writer& w, std::uint32_t v) { write_varint(w, v); }
    QF_WIRE_INLINE static std::uint32_t read(Reader& r) {
        return static_cast<std::uint32_t>(read_varint(r, 32, IntegerType::U32));
    }
};

template <>
struct Wire<std::uint64_t> {
    QF_WIRE_INLINE static std::size_t size(std::uint64_t v) { return varint_size(v); }
    QF_WIRE_INLINE static void write(Writer& w, std::uint64_t v) { write_varint(w, v); }
    QF_WIRE_INLINE static std::uint64_t read(Reader& r) { return read_varint(r, 64, IntegerType::U64); }
};

template <>
struct Wire<std::int16_t> {
    QF_WIRE_INLINE static std::size_t size(std::int16_t v) { return varint_size(zigzag16(v)); }
    QF_WIRE_INLINE static void write(Writer& w, std::int16_t v) { write_varint(w, zigzag16(v)); }
    QF_WIRE_INLINE static std::int16_t read(Reader& r) {
        return unzigzag16(static_cast<std::uint16_t>(read_varint(r, 16, IntegerType::I16)));
    }
};

template <>
struct Wire<std::int64_t> {
    QF_WIRE_INLINE static std::size_t size(std::int64_t v) { return varint_size(zigzag64(v)); }
    QF_WIRE_INLINE static void write(Writer& w, std::int64_t v) { write_varint(w, zigzag64(v)); }
    QF_WIRE_INLINE static std::int64_t read(Reader& r) {
        return unzigzag64(read_varint(r, 64, IntegerType::I64));
    }
};

template <>
struct Wire<float> {
    QF_WIRE_INLINE static std::size_t size(float) { return 4; }
    QF_WIRE_INLINE static void write(Writer& w, float v) { w.bytes(&v, 4); }
    QF_WIRE_INLINE static float read(Reader& r) {
        float v;
        std::memcpy(&v, r.take(4), 4);
        return v;
    }
};

template <>
struct Wire<std::string> : detail::ReadByFilling<std::string> {
    QF_WIRE_INLINE static std::size_t size(const std::string& v) { return varint_size(v.size()) + v.size(); }
    QF_WIRE_INLINE static void write(Writer& w, const std::string& v) {
        write_varint(w, v.size());
        w.bytes(v.data(), v.size());
    }
    QF_WIRE_INLINE static void read_into(Reader& r, std::string& v) {
        const auto n = static_cast<std::size_t>(read_length(r));
        const std::uint8_t* at = r.take(n);
        if (auto bad = check_utf8(at, n)) [[unlikely]]
            Reader::fail(*bad);
        r.charge(n);
        // Building anew is cheaper than assign() for the short texts that dominate.
        v = std::string(reinterpret_cast<const char*>(at), n);
    }
};

template <>
struct Wire<std::vector<std::uint8_t>> : detail::ReadByFilling<std::vector<std::uint8_t>> {
    static std::size_t size(const std::vector<std::uint8_t>& v) { return varint_size(v.size()) + v.size(); }
    static void write(Writer& w, const std::vector<std::uint8_t>& v) {
        write_varint(w, v.size());
        w.bytes(v.data(), v.size());
    }
    static void read_into(Reader& r, std::vector<std::uint8_t>& v) {
        const auto n = static_cast<std::size_t>(read_length(r));
        const std::uint8_t* at = r.take(n);
        r.charge(n);
        v.assign(at, at + n);
    }
};

//----------------------------------------------------------------------------------
// Wire<T>: optional, list, set, map, pair, tuple
//----------------------------------------------------------------------------------

template <typename T>
struct Wire<std::optional<T>> : detail::ReadByFilling<std::optional<T>> {
    static std::size_t size(const std::optional<T>& v) { return 1 + (v ? Wire<T>::size(*v) : 0); }
    static void write(Writer& w, const std::optional<T>& v) {
        w.byte(v ? 1 : 0);
        if (v)
            Wire<T>::write(w, *v);
    }
    static void read_into(Reader& r, std::optional<T>& v) {
        const std::uint8_t b = r.byte();
        if (b == 0) {
            v.reset();
            return;
        }
        if (b != 1) [[unlikely]]
            Reader::fail_variant("Option", 1, b);
        if constexpr (std::is_default_constructible_v<T>)
            wire::read_into(r, v.emplace());
        else
            v = Wire<T>::read(r);
    }
};

namespace detail {

// Reads `count` elements, each through `one`, guarding against a count that no input
// could hold: storage is capped by the remaining bytes, and an element that consumes
// nothing cannot repeat past them.
template <typename One>
void read_elements(Reader& r, std::uint64_t count, One&& one) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t before = r.remaining();
        one();
        if (r.remaining() == before && count - i > before) [[unlikely]]
            Reader::fail_end(1);
    }
}

template <typename C>
std::size_t elements_size(const C& c) {
    std::size_t n = varint_size(c.size());
    for (const auto& e : c)
        n += Wire<std::decay_t<decltype(e)>>::size(e);
    return n;
}

template <typename C>
void write_elements(Writer& w, const C& c) {
    write_varint(w, c.size());
    for (const auto& e : c)
        Wire<std::decay_t<decltype(e)>>::write(w, e);
}

template <typename M>
std::size_t entries_size(const M& m) {
    std::size_t n = varint_size(m.size());
    for (const auto& [k, v] : m) {
        n += Wire<typename M::key_type>::size(k) + Wire<typename M::mapped_type>::size(v);
    }
    return n;
}

template <typename M>
void write_entries(Writer& w, const M& m) {
    write_varint(w, m.size());
    for (const auto& [k, v] : m) {
        Wire<typename M::key_type>::write(w, k);
        Wire<typename M::mapped_type>::write(w, v);
    }
}

// Pays for the entry a node-based container just gained (nothing for one that only
// replaced an entry, or that keeps its members without nodes).
template <typename C>
QF_WIRE_INLINE void charge_new_entry(Reader& r, const C& c, std::size_t size_before) {
    if constexpr (requires { typename C::node_type; }) {
        if (c.size() != size_before)
            r.charge(sizeof(typename C::value_type) + kNodeOverhead);
    }
}

// A later entry with the same key replaces the earlier one.
template <typename M>
void read_entries(Reader& r, M& m) {
    const std::uint64_t n = read_length(r);
    m.clear();
    typename M::key_type k{};
    typename M::mapped_type v{};
    read_elements(r, n, [&] {
        read_into(r, k);
        read_into(r, v);
        const std::size_t before = m.size();
        // Encoded maps arrive in key order: the end hint makes each insertion constant time.
        m.insert_or_assign(m.end(), std::move(k), std::move(v));
        charge_new_entry(r, m, before);
    });
}

// Repeated members collapse into one.
template <typename S>
void read_members(Reader& r, S& s) {
    const std::uint64_t n = read_length(r);
    s.clear();
    read_elements(r, n, [&] {
        const std::size_t before = s.size();
        s.insert(s.end(), Wire<typename S::key_type>::read(r));
        charge_new_entry(r, s, before);
    });
}

// Reserves room for up to n elements, no more than kReserveLimit bytes and no more than
// the remaining input could hold, and pays for it.
template <typename T>
void reserve_elements(Reader& r, std::vector<T>& out, std::uint64_t n) {
    constexpr std::size_t most = std::max<std::size_t>(1, kReserveLimit / sizeof(T));
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>({n, r.remaining(), most}));
    if (want <= out.capacity())
        return;
    r.charge((want - out.capacity()) * sizeof(T));
    out.reserve(want);
}

// Pays for the growth of a full list before the next element makes it grow (by as much
// again, the standard growth). While the elements move, the old block is held beside the
// new one, so the budget must hold both: the growth is refused unless twice it is left,
// and then the growth alone is paid (the old block is given back once they have moved).
template <typename T>
QF_WIRE_INLINE void charge_growth(Reader& r, const std::vector<T>& out) {
    if (out.size() == out.capacity()) [[unlikely]] {
        const std::size_t growth = std::max<std::size_t>(out.capacity(), 1) * sizeof(T);
        if (growth > r.budget() / 2)
            Reader::fail_size();
        r.charge(growth);
    }
}

}  // namespace detail

template <typename T>
struct Wire<std::vector<T>, std::enable_if_t<!std::is_same_v<T, std::uint8_t>>>
    : detail::ReadByFilling<std::vector<T>> {
    QF_WIRE_INLINE static std::size_t size(const std::vector<T>& v) {
        return v.empty() ? 1 : detail::elements_size(v);
    }
    QF_WIRE_INLINE static void write(Writer& w, const std::vector<T>& v) {
        if (v.empty())
            w.byte(0);
        else
            detail::write_elements(w, v);
    }
    static void read_into(Reader& r, std::vector<T>& out) {
        const std::uint64_t n = read_length(r);
        out.clear();
        if (n == 0)
            return;
        detail::reserve_elements(r, out, n);
        detail::read_elements(r, n, [&] {
            detail::charge_growth(r, out);
            detail::read_back(r, out);
        });
    }
};

template <typename K, typename V, typename C, typename A>
struct Wire<std::map<K, V, C, A>> : detail::ReadByFilling<std::map<K, V, C, A>> {
    using M = std::map<K, V, C, A>;
    static std::size_t size(const M& m) { return detail::entries_size(m); }
    static void write(Writer& w, const M& m) { detail::write_entries(w, m); }
    static void read_into(Reader& r, M& m) { detail::read_entries(r, m); }
};

template <typename K, typename V, typename H, typename E, typename A>
struct Wire<std::unordered_map<K, V, H, E, A>> : detail::ReadByFilling<std::unordered_map<K, V, H, E, A>> {
    using M = std::unordered_map<K, V, H, E, A>;
    static std::size_t size(const M& m) { return detail::entries_size(m); }
    static void write(Writer& w, const M& m) { detail::write_entries(w, m); }
    static void read_into(Reader& r, M& m) { detail::read_entries(r, m); }
};

template <typename K, typename C, typename A>
struct Wire<std::set<K, C, A>> : detail::ReadByFilling<std::set<K, C, A>> {
    using S = std::set<K, C, A>;
    static std::size_t size(const S& s) { return detail::elements_size(s); }
    static void write(Writer& w, const S& s) { detail::write_elements(w, s); }
    static void read_into(Reader& r, S& s) { detail::read_members(r, s); }
};

template <typename K, typename H, typename E, typename A>
struct Wire<std::unordered_set<K, H, E, A>> : detail::ReadByFilling<std::unordered_set<K, H, E, A>> {
    using S = std::unordered_set<K, H, E, A>;
    static std::size_t size(const S& s) { return detail::elements_size(s); }
    static void write(Writer& w, const S& s) { detail::write_elements(w, s); }
    static void read_into(Reader& r, S& s) { detail::read_members(r, s); }
};

template <typename A, typename B>
struct Wire<std::pair<A, B>> : detail::ReadByFilling<std::pair<A, B>> {
    static std::size_t size(const std::pair<A, B>& p) {
        return Wire<A>::size(p.first) + Wire<B>::size(p.second);
    }
    static void write(Writer& w, const std::pair<A, B>& p) {
        Wire<A>::write(w, p.first);
        Wire<B>::write(w, p.second);
    }
    static void read_into(Reader& r, std::pair<A, B>& p) {
        wire::read_into(r, p.first);
        wire::read_into(r, p.second);
    }
};

template <typename... Ts>
struct Wire<std::tuple<Ts...>> : detail::ReadByFilling<std::tuple<Ts...>> {
    using T = std::tuple<Ts...>;
    static std::size_t size(const T& t) {
        return std::apply([](const auto&... e) { return (std::size_t{0} + ... + encoded_size(e)); }, t);
    }
    static void write(Writer& w, const T& t) {
        std::apply([&](const auto&... e) { (Wire<std::decay_t<decltype(e)>>::write(w, e), ...); }, t);
    }
    static void read_into(Reader& r, T& t) {
        std::apply([&](auto&... e) { (wire::read_into(r, e), ...); }, t);
    }
};

//----------------------------------------------------------------------------------
// Wire<T>: records, tagged variants and plain enumerations (from their descriptions)
//----------------------------------------------------------------------------------

template <typename T>
concept WireRecord = requires {
    T::wire_fields();
    T::wire_name;
}
&&!requires {
    typename T::wire_variant;
};

template <typename T>
concept WireVariant = requires {
    typename T::wire_variant;
};

template <typename T>
concept WireEnum = std::is_enum_v<T> && requires(T t) {
    wire_enum_names(t);
    wire_enum_name(t);
};

template <WireRecord T>
struct Wire<T> : detail::ReadByFilling<T> {
    static constexpr auto fields = T::wire_fields();
    static constexpr std::size_t field_count = std::tuple_size_v<decltype(fields)>;
    // The I-th member pointer as a constant, so that each field access folds to an offset.
    template <std::size_t I>
    static constexpr auto member = std::get<I>(fields).ptr;
    template <std::size_t I>
    using Member = typename std::tuple_element_t<I, std::remove_const_t<decltype(fields)>>::member_type;
    using Indices = std::make_index_sequence<field_count>;

    static std::size_t size(const T& v) { return size_of(v, Indices{}); }
    static void write(Writer& w, const T& v) { write_of(w, v, Indices{}); }
    static void read_into(Reader& r, T& v) { read_of(r, v, Indices{}); }

  private:
    template <std::size_t... I>
    QF_WIRE_INLINE static std::size_t size_of(const T& v, std::index_sequence<I...>) {
        return (std::size_t{0} + ... + Wire<Member<I>>::size(v.*member<I>));
    }
    template <std::size_t... I>
    QF_WIRE_INLINE static void write_of(Writer& w, const T& v, std::index_sequence<I...>) {
        (Wire<Member<I>>::write(w, v.*member<I>), ...);
    }
    template <std::size_t... I>
    QF_WIRE_INLINE static void read_of(Reader& r, T& v, std::index_sequence<I...>) {
        (wire::read_into(r, v.*member<I>), ...);
    }
};

namespace detail {

// Replaces the variant's value with alternative `index`, read in place.
template <typename V, std::size_t... I>
void read_alternative(Reader& r, V& v, std::uint32_t index, std::index_sequence<I...>) {
    using Base = typename V::wire_variant;
    using Reader_ = void (*)(Reader&, V&);
    static constexpr Reader_ readers[] = {[](Reader& rr, V& vv) {
        using Alt = std::variant_alternative_t<I, Base>;
        if constexpr (std::is_default_constructible_v<Alt>)
            wire::read_into(rr, vv.template emplace<I>());
        else
            vv.template emplace<I>(Wire<Alt>::read(rr));
    }...};
    readers[index](r, v);
}

}  // namespace detail

// The codec of a tagged variant. A large variant (the packet) has its codec compiled once,
// in its own source file: QUILLFEN_WIRE_EXTERN(Type) after the type declares Wire<Type>,
// QUILLFEN_WIRE_DEFINE(Type) in its source defines it from this template.
template <WireVariant T>
struct VariantWire : detail::ReadByFilling<T> {
    using Base = typename T::wire_variant;
    static constexpr std::size_t count = std::variant_size_v<Base>;
    static std::size_t size(const T& v) {
        return varint_size(v.index()) +
               std::visit([](const auto& a) { return Wire<std::decay_t<decltype(a)>>::size(a); },
                          static_cast<const Base&>(v));
    }
    static void write(Writer& w, const T& v) {
        write_varint(w, v.index());
        std::visit([&](const auto& a) { Wire<std::decay_t<decltype(a)>>::write(w, a); },
                   static_cast<const Base&>(v));
    }
    static void read_into(Reader& r, T& v) {
        const auto index = static_cast<std::uint32_t>(read_varint(r, 32, IntegerType::U32));
        if (index >= count) [[unlikely]]
            Reader::fail_variant(T::wire_name, static_cast<std::uint32_t>(count - 1), index);
        detail::read_alternative(r, v, index, std::make_index_sequence<count>{});
    }
};

template <WireVariant T>
struct Wire<T> : VariantWire<T> {};

template <WireEnum T>
struct Wire<T> {
    static constexpr std::size_t count = wire_enum_names(T{}).size();
    QF_WIRE_INLINE static std::size_t size(T v) { return varint_size(static_cast<std::uint32_t>(v)); }
    QF_WIRE_INLINE static void write(Writer& w, T v) { write_varint(w, static_cast<std::uint32_t>(v)); }
    QF_WIRE_INLINE static T read(Reader& r) {
        const auto index = static_cast<std::uint32_t>(read_varint(r, 32, IntegerType::U32));
        if (index >= count) [[unlikely]]
            Reader::fail_variant(wire_enum_name(T{}), static_cast<std::uint32_t>(count - 1), index);
        return static_cast<T>(index);
    }
};

}  // namespace quillfen::wire

// Declares the codec of a variant whose definition is compiled once (write it at global
// scope right after the type); QUILLFEN_WIRE_DEFINE(Type) in one source file defines it.
#define QUILLFEN_WIRE_EXTERN(Type)                                     \
    template <>                                                        \
    struct quillfen::wire::Wire<Type> {                                \
        static std::size_t size(const Type& v);                        \
        static void write(::quillfen::wire::Writer& w, const Type& v); \
        static void read_into(::quillfen::wire::Reader& r, Type& v);   \
        static Type read(::quillfen::wire::Reader& r);                 \
    };

#define QUILLFEN_WIRE_DEFINE(Type)                                                       \
    std::size_t quillfen::wire::Wire<Type>::size(const Type& v) {                        \
        return VariantWire<Type>::size(v);                                               \
    }                                                                                    \
    void quillfen::wire::Wire<Type>::write(::quillfen::wire::Writer& w, const Type& v) { \
        VariantWire<Type>::write(w, v);                                                  \
    }                                                                                    \
    void quillfen::wire::Wire<Type>::read_into(::quillfen::wire::Reader& r, Type& v) {   \
        VariantWire<Type>::read_into(r, v);                                              \
    }                                                                                    \
    Type quillfen::wire::Wire<Type>::read(::quillfen::wire::Reader& r) {                 \
        return VariantWire<Type>::read(r);                                               \
    }
