// The chat window: content height, line prefixes, and real typing into the expanded window.
#include "match/chat_window.hpp"

#include <gtest/gtest.h>

#include "input_injection.hpp"
#include "toolkit/gui_fixture.hpp"
#include "toolkit/rl_backend.hpp"

namespace quillfen {
namespace {

constexpr int kKeyEnter = 257;

// The floor of 384 is exactly 12 lines of 32 pixels, so 12 sits on the boundary and 13 is the
// first count that grows the content: 13 * 32 = 416.
TEST(ChatContent, ThirtyTwoPixelsALineAndNeverBelow384) {
    const std::pair<std::size_t, float> cases[] = {{0, 384},  {1, 384},  {12, 384},
                                                   {13, 416}, {20, 640}, {500, 16000}};
    for (const auto& [lines, height] : cases)
        EXPECT_EQ(chat_content_height(lines), height) << lines;
}

PlayerPublicProfile profile(const char* id, const char* name) {
    PlayerPublicProfile p;
    p.id = Id{id};
    p.name = name;
    return p;
}

TEST(ChatLines, PrefixesFromBothProfilesOrTheirPlaceholders) {
    const ChatMessage mine{Id{"me"}, 1, "hello"};
    const ChatMessage theirs{Id{"them"}, 2, "hi"};
    const ChatMessage anonymous{Id{""}, 3, "who"};
    const ChatMessage server{Id{"sys"}, 4, "Round 2"};
    const ChatNames both = chat_names(profile("me", "Ann"), profile("them", "Bob"));
    EXPECT_EQ(chat_line(mine, both), (ChatLine{"[Ann]: hello", "play-22"}));
    EXPECT_EQ(chat_line(theirs, both), (ChatLine{"[Bob]: hi", "play-22"}));
    EXPECT_EQ(chat_line(server, both), (ChatLine{"Round 2", "play-20"})) << "sys lines are bare";

    // One missing profile costs the other its name as well: Ann is known here, yet the line from
    // "me" gets a placeholder.
    const ChatNames half = chat_names(profile("me", "Ann"), std::nullopt);
    EXPECT_EQ(chat_line(mine, half).text, "[Unknown]: hello")
        << "without both profiles every named line is the other's";
    EXPECT_EQ(chat_line(anonymous, half).text, "[Player]: who") << "an empty pid is the player's own";
}

class ChatWindowTest : public test::GuiTest {};

TEST_F(ChatWindowTest, StartsCollapsedAndSendsWhatIsTypedWithEnterWithoutEchoingIt) {
    RlBackend& b = backend();
    std::deque<ChatMessage> chat{{Id{"them"}, 1, "hi"}};
    open_chat_window(b, chat.size());
    EXPECT_TRUE(chat_collapsed(b));
    // Each frame overwrites this, so an expectation on it speaks of the latest rendered frame
    // alone.
    std::optional<std::string> sent;
    frame([&] { sent = render_chat_window(b, chat, ChatNames{}); });
    EXPECT_FALSE(b.text_inputs.contains(std::string{kChatInput})) << "collapsed: no body";

    // The window is expanded through its stored state, not by a click, so the test does not depend
    // on where the title bar's button lies.
    b.windows.at(std::string{kChatWindow}).minimized = false;
    b.windows.at(std::string{kChatWindow}).rect.x = 50;  // on this small screen
    EXPECT_FALSE(chat_collapsed(b));
    frame([&] { sent = render_chat_window(b, chat, ChatNames{}); });
    // Focus the input (the window's bottom line) and type.
    const Rect r = b.windows.at(std::string{kChatWindow}).rect;
    // 40 pixels in from the left edge and 32 up from the bottom one, measured on the window as the
    // last frame left it.
    test::move_mouse(r.x + 40, r.y + r.height - 32);
    // The button stays down for one whole frame, because the GUI sees injected input only when a
    // frame runs. The input has to gain focus here before the text is typed.
    test::mouse_down();
    frame([&] { sent = render_chat_window(b, chat, ChatNames{}); });
    test::mouse_up();
    test::type_text(U"gg wp");
    frame([&] { sent = render_chat_window(b, chat, ChatNames{}); });
    EXPECT_FALSE(sent);
    test::key_down(kKeyEnter);
    frame([&] { sent = render_chat_window(b, chat, ChatNames{}); });
    test::key_up(kKeyEnter);
    EXPECT_EQ(sent, std::optional<std::string>{"gg wp"});
    EXPECT_EQ(chat.size(), 1u) << "no local echo";
    EXPECT_TRUE(b.windows.contains(std::string{kChatWindow}))
        << "the window and the input of one id live side by side";
    // The sent text is cleared from the input, which makes the next Enter a press on an empty
    // line.
    EXPECT_EQ(b.text_inputs.at(std::string{kChatInput}).text, "");

    test::key_down(kKeyEnter);
    frame([&] { sent = render_chat_window(b, chat, ChatNames{}); });
    test::key_up(kKeyEnter);
    EXPECT_FALSE(sent) << "Enter on an empty input sends nothing";
}

TEST_F(ChatWindowTest, ANewWindowScrollsAKeptPanelToTheEnd) {
    RlBackend& b = backend();
    b.scroll_panels[std::string{kChatPanel}] = ScrollPanelState{};
    // The panel state above stands for one left by an earlier window. Twenty lines are 20 * 32 =
    // 640 pixels high, and the scroll offset is that height negated.
    open_chat_window(b, 20);
    EXPECT_EQ(b.scroll_panels.at(std::string{kChatPanel}).scroll.y, -640.0f);
}

}  // namespace
}  // namespace quillfen
