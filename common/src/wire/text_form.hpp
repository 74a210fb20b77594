// text_form: how values are written in log records.
//
// Records print as `Name { a: 1, b: "x" }`, tuple records and variant alternatives with
// unnamed fields as `Name(1, 2)`, alternatives without data as `Name`; texts are quoted
// with escapes, floats in their shortest round-trip form (whole numbers with ".0";
// exponent form below 1e-4 and from 1e16 in magnitude),
// optionals as None / Some(x), lists as [a, b], maps as {k: v} in iteration order.
// A type with a different form specialises `Text<T>` (a login key prints a marker).
#pragma once

#include <charconv>  // shortest float forms
#include <cmath>     // NaN and infinities
#include <string>    // output

#include "wire/codec.hpp"

namespace quillfen::wire {

template <typename T, typename Enable = void>
struct Text;

// Appends the value's text form to `out`.
template <typename T>
void append_text(std::string& out, const T& value) {
    Text<T>::append(out, value);
}

// The value's text form.
template <typename T>
std::string to_text(const T& value) {
    std::string out;
    append_text(out, value);
    return out;
}

// Appends a text in double quotes with backslash escapes.
void append_quoted(std::string& out, std::string_view text);

// Appends a 32-bit float in its shortest round-trip form ("1.0", "0.1", "NaN", "inf"), with
// an exponent ("1e16", "1.5e-5") when the magnitude is at least 1e16 or below 1e-4.
void append_float(std::string& out, float value);

// Appends a 32-bit float's shortest round-trip digits in plain decimal, never an exponent
// and without ".0" on whole numbers ("2", "0.1", "100000000000000000000").
void append_plain_float(std::string& out, float value);

template <>
struct Text<bool> {
    static void append(std::string& out, bool v) { out += v ? "true" : "false"; }
};

template <typename T>
struct Text<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void append(std::string& out, T v) { out += std::to_string(v); }
};

template <>
struct Text<float> {
    static void append(std::string& out, float v) { append_float(out, v); }
};

template <>
struct Text<std::string> {
    static void append(std::string& out, const std::string& v) { append_quoted(out, v); }
};

template <typename T>
struct Text<std::optional<T>> {
    static void append(std::string& out, const std::optional<T>& v) {
        if (!v) {
            out += "None";
            return;
        }
        out += "Some(";
        append_text(out, *v);
        out += ')';
    }
};

namespace detail {

template <typename C>
void append_list(std::string& out, const C& c, char open, char close) {
    out += open;
    bool first = true;
    for (const auto& e : c) {
        if (!first)
            out += ", ";
        first = false;
        append_text(out, e);
    }
    out += close;
}

template <typename M>
void append_map(std::string& out, const M& m) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : m) {
        if (!first)
            out += ", ";
        first = false;
        append_text(out, k);
        out += ": ";
        append_text(out, v);
    }
    out += '}';
}

}  // namespace detail

template <typename T, typename A>
struct Text<std::vector<T, A>> {
    static void append(std::string& out, const std::vector<T, A>& v) {
        detail::append_list(out, v, '[', ']');
    }
};

template <typename K, typename C, typename A>
struct Text<std::set<K, C, A>> {
    static void append(std::string& out, const std::set<K, C, A>& v) {
        detail::append_list(out, v, '{', '}');
    }
};

template <typename K, typename H, typename E, typename A>
struct Text<std::unordered_set<K, H, E, A>> {
    static void append(std::string& out, const std::unordered_set<K, H, E, A>& v) {
        detail::append_list(out, v, '{', '}');
    }
};

template <typename K, typename V, typename C, typename A>
struct Text<std::map<K, V, C, A>> {
    static void append(std::string& out, const std::map<K, V, C, A>& m) { detail::append_map(out, m); }
};

template <typename K, typename V, typename H, typename E, typename A>
struct Text<std::unordered_map<K, V, H, E, A>> {
    static void append(std::string& out, const std::unordered_map<K, V, H, E, A>& m) {
        detail::append_map(out, m);
    }
};

template <typename A, typename B>
struct Text<std::pair<A, B>> {
    static void append(std::string& out, const std::pair<A, B>& p) {
        out += '(';
        append_text(out, p.first);
        out += ", ";
        append_text(out, p.second);
        out += ')';
    }
};

template <typename... Ts>
struct Text<std::tuple<Ts...>> {
    static void append(std::string& out, const std::tuple<Ts...>& t) {
        out += '(';
        std::size_t i = 0;
        std::apply([&](const auto&... e) { ((out += (i++ ? ", " : ""), append_text(out, e)), ...); }, t);
        out += ')';
    }
};

template <WireRecord T>
struct Text<T> {
    static void append(std::string& out, const T& v) {
        out += T::wire_name;
        constexpr std::size_t n = std::tuple_size_v<decltype(T::wire_fields())>;
        if constexpr (n == 0) {
            return;
        } else if constexpr (T::wire_tuple) {
            out += '(';
            std::size_t i = 0;
            std::apply(
                [&](const auto&... f) { ((out += (i++ ? ", " : ""), append_text(out, v.*(f.ptr))), ...); },
                T::wire_fields());
            out += ')';
        } else {
            out += " { ";
            std::size_t i = 0;
            std::apply(
                [&](const auto&... f) {
                    ((out += (i++ ? ", " : ""), out += f.name, out += ": ", append_text(out, v.*(f.ptr))),
                     ...);
                },
                T::wire_fields());
            out += " }";
        }
    }
};

template <WireVariant T>
struct VariantText {
    static void append(std::string& out, const T& v) {
        std::visit([&](const auto& a) { append_text(out, a); },
                   static_cast<const typename T::wire_variant&>(v));
    }
};

template <WireVariant T>
struct Text<T> : VariantText<T> {};

template <WireEnum T>
struct Text<T> {
    static void append(std::string& out, T v) {
        const auto names = wire_enum_names(T{});
        const auto i = static_cast<std::size_t>(v);
        out += i < names.size() ? names[i] : std::string_view{"?"};
    }
};

}  // namespace quillfen::wire

// The text form counterparts of QUILLFEN_WIRE_EXTERN / QUILLFEN_WIRE_DEFINE.
#define QUILLFEN_TEXT_EXTERN(Type)                           \
    template <>                                              \
    struct quillfen::wire::Text<Type> {                      \
        static void append(std::string& out, const Type& v); \
    };

#define QUILLFEN_TEXT_DEFINE(Type)                                             \
    void quillfen::wire::Text<Type>::append(std::string& out, const Type& v) { \
        VariantText<Type>::append(out, v);                                     \
    }
