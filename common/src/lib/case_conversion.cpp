#include "lib/case_conversion.hpp"

#include <vector>  // clusters and words

namespace quillfen {

namespace {

enum class CaseClass { Upper, Lower, Digit, Separator, Other };

// One character: an ASCII byte, or a whole multi-byte UTF-8 sequence.
struct Cluster {
    std::string_view bytes;
    CaseClass kind;
};

CaseClass classify(std::string_view c) {
    if (c.size() != 1)
        return CaseClass::Other;
    const char ch = c[0];
    if (ch >= 'A' && ch <= 'Z')
        return CaseClass::Upper;
    if (ch >= 'a' && ch <= 'z')
        return CaseClass::Lower;
    if (ch >= '0' && ch <= '9')
        return CaseClass::Digit;
    if (ch == '_' || ch == '-' || ch == ' ')
        return CaseClass::Separator;
    return CaseClass::Other;
}

std::vector<Cluster> clusters(std::string_view text) {
    std::vector<Cluster> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = 1;
        // A lead byte and its continuation bytes stay together, even when malformed.
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80 &&
               (static_cast<unsigned char>(text[i]) & 0x80) != 0)
            ++n;
        const std::string_view c = text.substr(i, n);
        out.push_back({c, classify(c)});
        i += n;
    }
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

void append_cased(std::string& out, const Cluster& c, bool upper) {
    if (c.kind == CaseClass::Lower && upper)
        out += static_cast<char>(c.bytes[0] - 'a' + 'A');
    else if (c.kind == CaseClass::Upper && !upper)
        out += static_cast<char>(c.bytes[0] - 'A' + 'a');
    else
        out += c.bytes;
}

}  // namespace

std::string to_title_case(std::string_view text) {
    std::string out;
    for (const auto& word : split_words(text)) {
        if (!out.empty())
            out += ' ';
        for (std::size_t i = 0; i < word.size(); ++i)
            append_cased(out, word[i], i == 0);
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
            append_cased(out, c, false);
    }
    return out;
}

}  // namespace quillfen
