/*
 * Builds the text in one pass from left to right, giving up at the first brace it cannot pair;
 * inserted values are not scanned again, so braces inside them stay plain text.
 */
#include "match/named_format.hpp"

namespace quillfen {

std::optional<std::string> format_named(std::string_view templ, const NamedValues& values) {
    std::string out;
    out.reserve(templ.size());
    std::size_t i = 0;
    while (i < templ.size()) {
        const char c = templ[i];
        if (c == '}') {
            if (i + 1 >= templ.size() || templ[i + 1] != '}') {
                return std::nullopt;
            }
            out += '}';
            i += 2;
        } else if (c != '{') {
            out += c;
            ++i;
        } else if (i + 1 < templ.size() && templ[i + 1] == '{') {
            out += '{';
            i += 2;
        } else {
            // Stopping at either brace catches a second "{" before the name is closed. In "Bid
            // {gold}!" i is 4 and close 9, the name is "gold" and copying resumes at 10.
            const std::size_t close = templ.find_first_of("{}", i + 1);
            if (close == std::string_view::npos || templ[close] != '}') {
                return std::nullopt;
            }
            const auto value = values.find(templ.substr(i + 1, close - i - 1));
            if (value == values.end()) {
                return std::nullopt;
            }
            out += value->second;
            i = close + 1;
        }
    }
    return out;
}

}  // namespace quillfen
