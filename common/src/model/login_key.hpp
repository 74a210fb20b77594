// login_key: the player's login key, a secret issued by the server.
//
// On the wire the key is its plain text (the server needs it); every text form prints the
// fixed marker kLoginKeyMarker instead, which shows neither the characters nor the length,
// and so does fmt formatting. The plain text is reached only through `reveal()`, for the
// wire and the owner-only local configuration file.
#pragma once

#include <string>       // the key
#include <string_view>  // the marker

#include <fmt/format.h>  // masked formatting

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// What every text form shows in place of a login key.
inline constexpr std::string_view kLoginKeyMarker = "<login key>";

class LoginKey {
  public:
    LoginKey() = default;
    // A key holding the text.
    explicit LoginKey(std::string text) : text_(std::move(text)) {}

    // The plain key: only for the wire and the local configuration file, never for a log.
    const std::string& reveal() const { return text_; }
    // True when the key holds no characters.
    bool empty() const { return text_.empty(); }

    bool operator==(const LoginKey&) const = default;

  private:
    std::string text_;
};

}  // namespace quillfen

template <>
struct quillfen::wire::Wire<quillfen::LoginKey> {
    using Plain = Wire<std::string>;
    static std::size_t size(const quillfen::LoginKey& v) { return Plain::size(v.reveal()); }
    static void write(Writer& w, const quillfen::LoginKey& v) { Plain::write(w, v.reveal()); }
    static quillfen::LoginKey read(Reader& r) { return quillfen::LoginKey{Plain::read(r)}; }
};

template <>
struct quillfen::wire::Text<quillfen::LoginKey> {
    static void append(std::string& out, const quillfen::LoginKey&) { out += quillfen::kLoginKeyMarker; }
};

template <>
struct fmt::formatter<quillfen::LoginKey> : fmt::formatter<std::string_view> {
    auto format(const quillfen::LoginKey&, format_context& ctx) const {
        return fmt::formatter<std::string_view>::format(quillfen::kLoginKeyMarker, ctx);
    }
};
