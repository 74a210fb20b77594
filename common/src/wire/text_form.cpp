/*
 * Appends strings and 32-bit floats to a caller's text, which is extended and never cleared, so
 * several values can build up one log record. Strings are escaped byte by byte. Finite floats are
 * first reduced to sign, digits and decimal exponent, and the two float writers then place the
 * point, zeros or exponent around those digits.
 */
#include "wire/text_form.hpp"

#include <fmt/format.h>

namespace quillfen::wire {

void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the c < 0x20
        // test; unsigned, bytes from 0x80 up are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += fmt::format("\\u{{{:x}}}", c);
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

namespace {

// The shortest round-trip digits of a finite float and the decimal exponent of the first
// digit: value = 0.d1d2d3... x 10^(exponent + 1), sign apart.
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Digits shortest_digits(float value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view s{buf, static_cast<std::size_t>(res.ptr - buf)};
    Digits d;
    std::size_t i = 0;
    if (s[i] == '-') {
        d.negative = true;
        ++i;
    }
    const std::size_t e = s.find('e');
    for (; i < e; ++i) {
        if (s[i] != '.')
            d.digits += s[i];
    }
    int exponent = 0;
    // from_chars rejects a leading plus, so it is stepped over, while a minus is kept: 1.5e-05
    // gives digits 15 and exponent -5.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    d.exponent = exponent;
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

}  // namespace

void append_plain_float(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    const Digits d = shortest_digits(value);
    if (d.negative)
        out += '-';
    const int n = static_cast<int>(d.digits.size());
    // The exponent decides where the point falls: 0.05 (digits 5, exponent -2) gets one zero after
    // the point, 150 (15, 2) one zero at the end, and 12.5 (125, 1) is split after two digits.
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else if (d.exponent + 1 >= n) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exponent + 1));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.exponent + 1));
    }
}

void append_float(std::string& out, float value) {
    const float magnitude = std::fabs(value);
    // Zero is listed because it lies below 1e-4 but must print as 0.0, not with an exponent.
    if (std::isnan(value) || std::isinf(value) || magnitude == 0.0f ||
        (magnitude >= 1e-4f && magnitude < 1e16f)) {
        const std::size_t start = out.size();
        append_plain_float(out, value);
        // The search starts at this value's own text, since a point from an earlier field in out
        // would suppress the needed ".0".
        if (std::isfinite(value) && out.find('.', start) == std::string::npos)
            out += ".0";
        return;
    }
    // Very large and very small magnitudes: digits with an exponent, as in 1e16 or 1.5e-5.
    const Digits d = shortest_digits(value);
    if (d.negative)
        out += '-';
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    out += 'e';
    out += std::to_string(d.exponent);
}

}  // namespace quillfen::wire
