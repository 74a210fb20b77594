/*
 * Runs find_option over argument lists and checks the value found for a name. The first entry is
 * the program path and is skipped; after it, the first argument whose text before its first equals
 * sign is exactly the name decides.
 */
#include "services/options.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillfen {
namespace {

TEST(Options, NameBeforeTheFirstEqualsSignMustMatchExactly) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* option;
        // nullopt means not found and differs from an empty string, which is what "pid=" gives.
        std::optional<std::string> want;
    };
    const std::string prog = "/opt/quillfen/bin/quillfen";
    // "key=a=b" yields "a=b", since the split is at the first sign. An empty name finds nothing,
    // even though "=x" has nothing before its sign.
    const Case cases[] = {
        {"plain value", {prog, "server_addr=10.0.0.1", "pid=p1"}, "pid", "p1"},
        {"name alone is not an option", {prog, "pid"}, "pid", std::nullopt},
        {"name alone does not hide a later option", {prog, "pid", "pid=p2"}, "pid", "p2"},
        {"empty value", {prog, "pid="}, "pid", ""},
        {"name inside another name", {prog, "rapid=1", "pid=p1"}, "pid", "p1"},
        {"server_addr is not key", {prog, "server_addr=keyserver.lan"}, "key", std::nullopt},
        {"value holding the name", {prog, "server_addr=keyserver.lan", "key=k1"}, "key", "k1"},
        {"value keeps later equals signs", {prog, "key=a=b"}, "key", "a=b"},
        {"first match decides", {prog, "pid=a", "pid=b"}, "pid", "a"},
        {"prefix of the name", {prog, "pi=1"}, "pid", std::nullopt},
        {"name with a suffix", {prog, "pid2=1"}, "pid", std::nullopt},
        {"case matters", {prog, "PID=1"}, "pid", std::nullopt},
        {"program path holding the name", {"/home/pid=x/key/quillfen", "pid=p1", "key=k1"}, "pid", "p1"},
        {"program path is never an option", {"pid=x"}, "pid", std::nullopt},
        {"no arguments at all", {}, "pid", std::nullopt},
        {"empty name", {prog, "=x"}, "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_option(c.args, c.option), c.want) << c.name;
}

}  // namespace
}  // namespace quillfen
