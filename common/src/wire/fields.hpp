// fields: the one field list of a record or enumeration, from which its encoded size,
// its write, its read and its text form are all derived.
//
//   struct Card {
//       Id id;
//       std::uint64_t attack = 0;
//       QUILLFEN_FIELDS(Card, id, attack)   // named fields: Card { id: .., attack: .. }
//   };
//   struct Ping { std::uint64_t time; QUILLFEN_TUPLE_FIELDS(Ping, time) };   // Ping(5)
//   struct Normal { QUILLFEN_UNIT(Normal) };                                  // Normal
//   struct Effect : std::variant<A, B> { QUILLFEN_VARIANT(Effect) };          // tag + alternative
//   enum class Rarity : std::uint32_t { Normal, Rare };
//   QUILLFEN_ENUM(Rarity, Normal, Rare)   // at namespace scope, beside the enum
#pragma once

#include <array>        // enumeration names
#include <string_view>  // names
#include <tuple>        // field lists
#include <variant>      // tagged variants

namespace quillfen::wire {

// One member of a record: its name (for text forms) and its pointer.
template <typename Class, typename Member>
struct Field {
    using member_type = Member;
    std::string_view name;
    Member Class::*ptr;
};

template <typename Class, typename Member>
constexpr Field<Class, Member> field(std::string_view name, Member Class::*ptr) {
    return {name, ptr};
}

}  // namespace quillfen::wire

// Argument counting and for-each, up to 24 fields.
#define QF_WIRE_EXPAND(x) x
#define QF_WIRE_NARGS(...)                                                                                 \
    QF_WIRE_EXPAND(QF_WIRE_NARGS_(__VA_ARGS__, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, \
                                  9, 8, 7, 6, 5, 4, 3, 2, 1))
#define QF_WIRE_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, \
                       _20, _21, _22, _23, _24, N, ...)                                                      \
    N
#define QF_WIRE_CAT(a, b) QF_WIRE_CAT_(a, b)
#define QF_WIRE_CAT_(a, b) a##b
#define QF_WIRE_F(T, m) ::quillfen::wire::field(#m, &T::m)
#define QF_WIRE_E1(T, m) QF_WIRE_F(T, m)
#define QF_WIRE_E2(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E1(T, __VA_ARGS__))
#define QF_WIRE_E3(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E2(T, __VA_ARGS__))
#define QF_WIRE_E4(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E3(T, __VA_ARGS__))
#define QF_WIRE_E5(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E4(T, __VA_ARGS__))
#define QF_WIRE_E6(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E5(T, __VA_ARGS__))
#define QF_WIRE_E7(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E6(T, __VA_ARGS__))
#define QF_WIRE_E8(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E7(T, __VA_ARGS__))
#define QF_WIRE_E9(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E8(T, __VA_ARGS__))
#define QF_WIRE_E10(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E9(T, __VA_ARGS__))
#define QF_WIRE_E11(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E10(T, __VA_ARGS__))
#define QF_WIRE_E12(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E11(T, __VA_ARGS__))
#define QF_WIRE_E13(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E12(T, __VA_ARGS__))
#define QF_WIRE_E14(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E13(T, __VA_ARGS__))
#define QF_WIRE_E15(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E14(T, __VA_ARGS__))
#define QF_WIRE_E16(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E15(T, __VA_ARGS__))
#define QF_WIRE_E17(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E16(T, __VA_ARGS__))
#define QF_WIRE_E18(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E17(T, __VA_ARGS__))
#define QF_WIRE_E19(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E18(T, __VA_ARGS__))
#define QF_WIRE_E20(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E19(T, __VA_ARGS__))
#define QF_WIRE_E21(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E20(T, __VA_ARGS__))
#define QF_WIRE_E22(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E21(T, __VA_ARGS__))
#define QF_WIRE_E23(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E22(T, __VA_ARGS__))
#define QF_WIRE_E24(T, m, ...) QF_WIRE_F(T, m), QF_WIRE_EXPAND(QF_WIRE_E23(T, __VA_ARGS__))
#define QF_WIRE_LIST(T, ...) \
    QF_WIRE_EXPAND(QF_WIRE_CAT(QF_WIRE_E, QF_WIRE_NARGS(__VA_ARGS__))(T, __VA_ARGS__))

// A record with named fields, in wire order.
#define QUILLFEN_FIELDS(Type, ...)                               \
    static constexpr std::string_view wire_name = #Type;         \
    static constexpr bool wire_tuple = false;                    \
    static constexpr auto wire_fields() {                        \
        return std::make_tuple(QF_WIRE_LIST(Type, __VA_ARGS__)); \
    }

// A record whose fields are unnamed in its text form: Name(a, b).
#define QUILLFEN_TUPLE_FIELDS(Type, ...)                         \
    static constexpr std::string_view wire_name = #Type;         \
    static constexpr bool wire_tuple = true;                     \
    static constexpr auto wire_fields() {                        \
        return std::make_tuple(QF_WIRE_LIST(Type, __VA_ARGS__)); \
    }

// A record without fields: encodes as nothing, prints as its name.
#define QUILLFEN_UNIT(Type)                              \
    static constexpr std::string_view wire_name = #Type; \
    static constexpr bool wire_tuple = true;             \
    static constexpr auto wire_fields() {                \
        return std::tuple<>{};                           \
    }

// Inside `struct Type : std::variant<...>`: a tagged variant whose index is its wire tag.
#define QUILLFEN_VARIANT(Type)    \
    using variant::variant;       \
    using wire_variant = variant; \
    static constexpr std::string_view wire_name = #Type;

#define QF_WIRE_S(x) #x
#define QF_WIRE_N1(m) QF_WIRE_S(m)
#define QF_WIRE_N2(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N1(__VA_ARGS__))
#define QF_WIRE_N3(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N2(__VA_ARGS__))
#define QF_WIRE_N4(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N3(__VA_ARGS__))
#define QF_WIRE_N5(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N4(__VA_ARGS__))
#define QF_WIRE_N6(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N5(__VA_ARGS__))
#define QF_WIRE_N7(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N6(__VA_ARGS__))
#define QF_WIRE_N8(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N7(__VA_ARGS__))
#define QF_WIRE_N9(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N8(__VA_ARGS__))
#define QF_WIRE_N10(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N9(__VA_ARGS__))
#define QF_WIRE_N11(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N10(__VA_ARGS__))
#define QF_WIRE_N12(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N11(__VA_ARGS__))
#define QF_WIRE_N13(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N12(__VA_ARGS__))
#define QF_WIRE_N14(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N13(__VA_ARGS__))
#define QF_WIRE_N15(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N14(__VA_ARGS__))
#define QF_WIRE_N16(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N15(__VA_ARGS__))
#define QF_WIRE_N17(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N16(__VA_ARGS__))
#define QF_WIRE_N18(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N17(__VA_ARGS__))
#define QF_WIRE_N19(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N18(__VA_ARGS__))
#define QF_WIRE_N20(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N19(__VA_ARGS__))
#define QF_WIRE_N21(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N20(__VA_ARGS__))
#define QF_WIRE_N22(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N21(__VA_ARGS__))
#define QF_WIRE_N23(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N22(__VA_ARGS__))
#define QF_WIRE_N24(m, ...) QF_WIRE_S(m), QF_WIRE_EXPAND(QF_WIRE_N23(__VA_ARGS__))

// A plain enumeration (values 0..N-1, no data) with its wire name and value names, found by
// argument-dependent lookup. Write it at namespace scope in the enum's namespace.
#define QUILLFEN_ENUM(Type, ...)                                                              \
    constexpr std::string_view wire_enum_name(Type) {                                         \
        return #Type;                                                                         \
    }                                                                                         \
    constexpr auto wire_enum_names(Type) {                                                    \
        return std::array<std::string_view, QF_WIRE_NARGS(__VA_ARGS__)>{                      \
            QF_WIRE_EXPAND(QF_WIRE_CAT(QF_WIRE_N, QF_WIRE_NARGS(__VA_ARGS__))(__VA_ARGS__))}; \
    }
