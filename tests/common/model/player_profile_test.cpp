/*
 * Checks that a player profile carries its login key unchanged over the wire but prints a fixed
 * marker in its place. Encoding and text output therefore treat the key differently on purpose,
 * and a new field or print path has to keep that split.
 */
#include "model/player_profile.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "model/login_key.hpp"
#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The remaining fields are constant, so profiles from two calls differ in the key alone.
PlayerProfile sample_profile(std::string key) {
    return PlayerProfile{
        Id{"p"}, -1, 0, true, PlayerPublicProfile{Id{"p"}, "N", -2, 3, 2, 1}, LoginKey{std::move(key)}};
}

TEST(PlayerProfile, BytesInWireOrderWithThePublicPartInPlace) {
    const PlayerProfile profile = sample_profile("sec");
    const Bytes bytes{1, 'p', 1,   0,   1,           // id, gold -1 zigzagged, last_poor_bonus, is_fresh
                      1, 'p', 1,   'N', 3, 3, 2, 1,  // public: id, name, rating -2, games, wins, loses
                      3, 's', 'e', 'c'};             // the key last, in plain text
    EXPECT_EQ(wire::encode(profile), bytes);
    auto back = wire::decode<PlayerProfile>(bytes);
    ASSERT_TRUE(back.ok()) << wire::to_text(back.error());
    EXPECT_EQ(back.value(), profile);
    EXPECT_EQ(back.value().key.reveal(), "sec");

    EXPECT_EQ(wire::decode<PlayerProfile>(Bytes(bytes.begin(), bytes.end() - 1)).error(),
              (wire::WireError{wire::UnexpectedEnd{1}}));
    Bytes bad_key = bytes;
    // The last byte belongs to the key, which must be UTF-8 like other texts.
    bad_key.back() = 0xFF;
    EXPECT_FALSE(wire::decode<PlayerProfile>(bad_key).ok());
}

TEST(PlayerProfile, TextFormShowsTheMarkerForAnyKey) {
    EXPECT_EQ(wire::to_text(sample_profile("sec")),
              "PlayerProfile { id: Id(\"p\"), gold: -1, last_poor_bonus: 0, is_fresh: true, public: "
              "PlayerPublicProfile { id: Id(\"p\"), name: \"N\", rating: -2, games: 3, wins: 2, loses: 1 }, "
              "key: <login key> }");

    // Neither the characters nor the length of the key may show: every key prints alike.
    const std::string keys[] = {"", "Q", "s3cr3t-Key", std::string(300, 'Z'), "quo\"te"};
    // The output for the empty key serves as the reference, so a longer key that changed even the
    // length of the text would be noticed.
    const std::string reference = wire::to_text(sample_profile(""));
    for (const auto& key : keys) {
        const std::string text = wire::to_text(sample_profile(key));
        EXPECT_EQ(text, reference) << key;
        // An empty string is found at position 0 of any text, so this check would fail for the
        // empty key.
        if (!key.empty()) {
            EXPECT_EQ(text.find(key), std::string::npos);
        }
        EXPECT_EQ(fmt::format("{}", LoginKey{key}), kLoginKeyMarker);
    }
}

TEST(LoginKey, OptionalKeysKeepPresenceVisible) {
    // The text tells whether a key is set, but not what it is; the bytes hold the presence flag,
    // the length and the key.
    EXPECT_EQ(wire::to_text(std::optional<LoginKey>{LoginKey{"abc"}}), "Some(<login key>)");
    EXPECT_EQ(wire::to_text(std::optional<LoginKey>{}), "None");
    EXPECT_EQ(wire::encode(std::optional<LoginKey>{LoginKey{"ab"}}), (Bytes{1, 2, 'a', 'b'}));
}

}  // namespace
}  // namespace quillfen
