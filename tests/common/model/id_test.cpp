/*
 * Checks the shape and spread of random ids, and that an id compares, hashes, encodes and prints
 * by its text, with case significant.
 */
#include "model/id.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <unordered_map>

#include "wire/codec.hpp"
#include "wire/text_form.hpp"

namespace quillfen {
namespace {

TEST(Id, RandomIsSevenAsciiLettersOfBothCases) {
    std::set<std::string> seen;
    bool upper = false;
    bool lower = false;
    for (int i = 0; i < 200; ++i) {
        const Id id = Id::random();
        ASSERT_EQ(id.text.size(), 7u) << id.text;
        for (const char c : id.text) {
            ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << id.text;
            // The cast is required because the character functions are undefined for negative char
            // values.
            upper = upper || std::isupper(static_cast<unsigned char>(c));
            lower = lower || std::islower(static_cast<unsigned char>(c));
        }
        seen.insert(id.text);
    }
    EXPECT_TRUE(upper && lower);
    // Not an exact 200, so a rare repeat is tolerated.
    EXPECT_GT(seen.size(), 190u);
}

TEST(Id, EqualityHashingWireAndTextForms) {
    std::unordered_map<Id, int> by_id{{Id{"ab"}, 1}};
    EXPECT_EQ(by_id.at(Id{std::string{"ab"}}), 1);
    EXPECT_NE(Id{"ab"}, Id{"aB"});
    EXPECT_EQ(wire::encode(Id{"ab"}), (std::vector<std::uint8_t>{2, 'a', 'b'}));
    EXPECT_EQ(wire::to_text(Id{"a\"b"}), "Id(\"a\\\"b\")");
    // The display form is the raw text; the debug form above adds the type name, quotes and
    // escapes.
    EXPECT_EQ(display(Id{"a\"b"}), "a\"b");
    const std::vector<std::uint8_t> bad{2, 0xC3, 0x28};
    EXPECT_EQ(wire::decode<Id>(bad).error(), (wire::WireError{wire::Utf8{0, 1}}));
}

}  // namespace
}  // namespace quillfen
