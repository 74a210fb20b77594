#include "lib/case_conversion.hpp"

#include <utf8proc.h>  // grapheme breaks and case mappings

#include <vector>  // clusters and words

namespace quillfen {

namespace {

enum class CaseClass { Upper, Lower, Digit, Separator, Other };

// One extended grapheme cluster: its bytes and its case class.
struct Cluster {
    std::string_view bytes;
    CaseClass kind;
};

// The code point at the start of text and its length in bytes; a byte that starts no valid
// UTF-8 sequence is taken alone, as no code point.
std::pair<utf8proc_int32_t, std::size_t> next_code_point(std::string_view text) {
    utf8proc_int32_t cp = -1;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                    static_cast<utf8proc_ssize_t>(text.size()), &cp);
    if (n <= 0)
        return {-1, 1};
    return {cp, static_cast<std::size_t>(n)};
}

// Applies map to every code point of the bytes (bytes that are no code point stay as they are).
template <typename Map>
void append_mapped(std::string& out, std::string_view bytes, Map map) {
    while (!bytes.empty()) {
        const auto [cp, n] = next_code_point(bytes);
        if (cp < 0) {
            out += bytes.substr(0, n);
        } else {
            utf8proc_uint8_t buffer[4];
            const auto written = utf8proc_encode_char(map(cp), buffer);
            out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
        }
        bytes.remove_prefix(n);
    }
}

std::string upper(std::string_view bytes) {
    std::string out;
    append_mapped(out, bytes, utf8proc_toupper);
    return out;
}

std::string lower(std::string_view bytes) {
    std::string out;
    append_mapped(out, bytes, utf8proc_tolower);
    return out;
}

CaseClass classify(std::string_view c) {
    if (c == "_" || c == "-" || c == " ")
        return CaseClass::Separator;
    bool digits = true;
    for (const char ch : c)
        digits = digits && ch >= '0' && ch <= '9';
    if (digits)
        return CaseClass::Digit;
    const std::string up = upper(c);
    const std::string low = lower(c);
    if (up == low)
        return CaseClass::Other;
    if (c == up)
        return CaseClass::Upper;
    return c == low ? CaseClass::Lower : CaseClass::Other;
}

// The text cut into extended grapheme clusters.
std::vector<Cluster> clusters(std::string_view text) {
    std::vector<Cluster> out;
    std::size_t start = 0;
    std::size_t i = 0;
    utf8proc_int32_t previous = -1;
    utf8proc_int32_t state = 0;
    while (i < text.size()) {
        const auto [cp, n] = next_code_point(text.substr(i));
        // Bytes that are no code point break on both sides.
        const bool breaks = previous < 0 || cp < 0 || utf8proc_grapheme_break_stateful(previous, cp, &state);
        if (breaks && i > start) {
            out.push_back({text.substr(start, i - start), CaseClass::Other});
            start = i;
        }
        if (cp < 0)
            state = 0;
        previous = cp;
        i += n;
    }
    if (i > start)
        out.push_back({text.substr(start, i - start), CaseClass::Other});
    for (Cluster& c : out)
        c.kind = classify(c.bytes);
    return out;
}

// Whether a word ends right after cluster i (cluster i itself not a separator).
bool ends_after(const std::vector<Cluster>& c, std::size_t i) {
    if (i + 1 >= c.size())
        return false;
    const CaseClass a = c[i].kind;
    const CaseClass b = c[i + 1].kind;
    using K = CaseClass;
    if (a == K::Lower && (b == K::Upper || b == K::Digit))
        return true;
    if (a == K::Upper && b == K::Digit)
        return true;
    if (a == K::Digit && (b == K::Lower || b == K::Upper))
        return true;
    return a == K::Upper && b == K::Upper && i + 2 < c.size() && c[i + 2].kind == K::Lower;
}

std::vector<std::vector<Cluster>> split_words(std::string_view text) {
    const std::vector<Cluster> c = clusters(text);
    std::vector<std::vector<Cluster>> words;
    std::vector<Cluster> word;
    auto finish = [&] {
        if (!word.empty())
            words.push_back(std::move(word));
        word.clear();
    };
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i].kind == CaseClass::Separator) {
            finish();
            continue;
        }
        word.push_back(c[i]);
        if (ends_after(c, i))
            finish();
    }
    finish();
    return words;
}

}  // namespace

std::string to_title_case(std::string_view text) {
    std::string out;
    for (const auto& word : split_words(text)) {
        if (!out.empty())
            out += ' ';
        for (std::size_t i = 0; i < word.size(); ++i)
            append_mapped(out, word[i].bytes, i == 0 ? utf8proc_toupper : utf8proc_tolower);
    }
    return out;
}

std::string to_snake_case(std::string_view text) {
    std::string out;
    bool first = true;
    for (const auto& word : split_words(text)) {
        if (!first)
            out += '_';
        first = false;
        for (const auto& c : word)
            append_mapped(out, c.bytes, utf8proc_tolower);
    }
    return out;
}

}  // namespace quillfen
