/*
 * Covers the client's local settings record in two layers. The LocalConfigText tests call
 * serialize_local_config and parse_local_config on strings, while the LocalConfigFile tests go
 * through read_local_config and write_local_config on a "cfg" file in a ScratchDir. The config
 * helper builds records, and kDefaultsText fixes the exact text of a default one. The file tests
 * also look at the log and the directory, because a login key must not reach the log and an
 * unusable file must be kept rather than overwritten.
 */
#include "core/files/local_config.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>  // modes

#include <string>
#include <vector>

#include "core/scratch_dir.hpp"
#include "wire/wire_error.hpp"

namespace quillfen {
namespace {

using testing::file_text;
using testing::put_file;
using testing::ScratchDir;

// Compared byte for byte, so a change of indentation, field order or number form, or an added
// final newline, fails the test.
constexpr std::string_view kDefaultsText =
    "{\n"
    "  \"window\": {\n"
    "    \"x\": 1336.0,\n"
    "    \"y\": 900.0\n"
    "  },\n"
    "  \"key\": null,\n"
    "  \"pid\": null\n"
    "}";

// An absent key leaves the field at its default, while an empty string still makes a LoginKey. The
// two stay distinct: one is written as null, the other as "".
LocalConfig config(Point window, std::optional<std::string> key, std::optional<std::string> pid) {
    LocalConfig c;
    c.window = window;
    if (key) {
        c.key = LoginKey{*key};
    }
    c.pid = std::move(pid);
    return c;
}

TEST(LocalConfigText, DefaultsAreWrittenExactly) {
    EXPECT_EQ(serialize_local_config(LocalConfig{}), kDefaultsText);
}

TEST(LocalConfigText, NumbersAndTextsTakeTheirShortestJsonForms) {
    struct Case {
        LocalConfig config;
        std::string_view window;  // the "x"/"y" lines
        std::string_view key;
        std::string_view pid;
    };
    const std::vector<Case> cases = {
        {config({1280, 720}, "k", "p"), "\"x\": 1280.0,\n    \"y\": 720.0", "\"k\"", "\"p\""},
        {config({1023.75f, 1.1f}, std::nullopt, "p1"), "\"x\": 1023.75,\n    \"y\": 1.1", "null", "\"p1\""},
        {config({16384, 1}, "q\"\\\n\t\x01", "\xc3\xa9"), "\"x\": 16384.0,\n    \"y\": 1.0",
         "\"q\\\"\\\\\\n\\t\\u0001\"", "\"\xc3\xa9\""},
    };
    for (const auto& c : cases) {
        const auto text = serialize_local_config(c.config);
        ASSERT_TRUE(text);
        // Doubled braces stand for literal ones in a fmt format string; the single pairs take the
        // window lines, key and pid.
        const std::string expected = fmt::format(
            "{{\n  \"window\": {{\n    {}\n  }},\n  \"key\": {},\n  \"pid\": {}\n}}", c.window, c.key, c.pid);
        EXPECT_EQ(*text, expected);
        // Reading the text back must give an equal record, which shows that the short number forms
        // lose nothing.
        const auto back = parse_local_config(*text);
        ASSERT_TRUE(std::holds_alternative<LocalConfig>(back)) << *text;
        EXPECT_EQ(std::get<LocalConfig>(back), c.config) << *text;
    }
}

TEST(LocalConfigText, AcceptedShapes) {
    struct Case {
        std::string_view text;
        LocalConfig expected;
    };
    // Both the record and its window may be an object or an array read by position. In an object
    // the order is free, unknown fields are skipped even when nested, and key and pid may be left
    // out. White space around the whole text is allowed, and an empty key remains a key.
    const std::vector<Case> cases = {
        {kDefaultsText, LocalConfig{}},
        {R"({"window": [1024, 768]})", config({1024, 768}, std::nullopt, std::nullopt)},
        {R"([{"x": 800, "y": 600}, null, "player-7"])", config({800, 600}, std::nullopt, "player-7")},
        {R"([[800, 600], "key", null])", config({800, 600}, "key", std::nullopt)},
        {R"({"extra": {"a": [1, 2]}, "pid": "p", "window": {"y": 2.5, "x": 3, "z": "skipped"}, "key": null})",
         config({3, 2.5f}, std::nullopt, "p")},
        {"  {\"window\": [10, 20], \"key\": \"\"}\n\t ", config({10, 20}, "", std::nullopt)},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_local_config(c.text);
        ASSERT_TRUE(std::holds_alternative<LocalConfig>(parsed)) << c.text;
        EXPECT_EQ(std::get<LocalConfig>(parsed), c.expected) << c.text;
    }
}

// A file that is there but no configuration gives the defaults and is moved aside whole,
// owner-only, before anything could write the defaults over the key it may hold; the
// records say why in fixed words and never quote the file.
TEST(LocalConfigFile, AnUnusableFileGivesTheDefaultsAndIsMovedAsideOwnerOnly) {
    // The rows cover broken or trailing text, repeated fields, missing parts, wrong types and
    // arrays of the wrong length. A repeated field is refused rather than letting the last one
    // win. The window is required: a record with only key and pid fails, though one with only a
    // window is accepted. The array form needs exactly three entries, so both two and four are
    // refused.
    const std::vector<std::string_view> texts = {
        "",
        "{",
        "not json",
        R"({"window": [1, 2]} trailing)",
        R"({"window": [1, 2], "window": [3, 4]})",
        R"({"window": {"x": 1, "x": 2, "y": 3}})",
        R"({"window": [1, 2], "key": "a", "key": "b"})",
        R"({"key": "a", "pid": "b"})",
        R"({"window": {"x": "wide", "y": 3}})",
        R"({"window": {"x": 1}})",
        R"({"window": [1, 2, 3]})",
        R"({"window": 5})",
        R"({"window": [1, 2], "key": 5})",
        R"({"window": [1, 2], "pid": ["p"]})",
        R"([[1, 2], null])",
        R"([[1, 2], null, null, null])",
        R"([[1, 2], 3, null])",
        "42",
        "\"cfg\"",
        "null",
        // Cut inside the key: the reader's own message would quote it.
        R"({"window": {"x": 1336.0, "y": 900.0}, "key": "secret-key-12)",
        R"({"window": [1, 2], "key": "secret-key-12", "secret-key-12": 1, "secret-key-12": 2})",
        "{\"window\": [1, 2], \"key\": \"secret-key-12\xff\"}",
    };
    for (const auto text : texts) {
        ScratchDir dir;
        put_file(dir / "cfg", text);
        ::chmod((dir / "cfg").c_str(), 0644);
        // The file starts at mode 0644, so the 0600 found below shows that moving it aside also
        // narrowed it.
        EXPECT_EQ(read_local_config(dir / "cfg"), LocalConfig{}) << text;
        // Only the new name is left, so the file was moved rather than copied, and no default file
        // was written in its place.
        EXPECT_EQ(dir.names(), std::set<std::string>{"cfg.bad"}) << text;
        EXPECT_EQ(file_text(dir / "cfg.bad"), text);
        struct stat info {};
        ::stat((dir / "cfg.bad").c_str(), &info);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << text;
        const std::string records = dir.records();
        EXPECT_NE(records.find(" WARN  client::app] Local cfg file "), std::string::npos) << text << records;
        EXPECT_NE(records.find(": moved to cfg.bad, using defaults"), std::string::npos) << text << records;
        // Searching for a fragment of the key also catches a message that quotes only part of it.
        EXPECT_EQ(records.find("secret"), std::string::npos) << text << records;
        if (!wire::check_utf8(reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
            EXPECT_TRUE(std::holds_alternative<LocalConfigError>(parse_local_config(text))) << text;
        }

        // The next write makes a fresh "cfg" and leaves the moved one as it is.
        ASSERT_FALSE(write_local_config(config({800, 600}, std::nullopt, std::nullopt), dir / "cfg"));
        EXPECT_EQ(file_text(dir / "cfg.bad"), text);
    }
}

// When the file cannot be moved aside, this run never writes over it.
TEST(LocalConfigFile, AFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    ScratchDir dir;
    const std::string text = R"({"window": [1, 2], "key": "secret-key-12)";
    put_file(dir / "cfg", text);
    // A directory with something in it blocks the target name: a file cannot be renamed onto it,
    // and a plain remove cannot clear it.
    std::filesystem::create_directories(dir / "cfg.bad" / "taken");
    EXPECT_EQ(read_local_config(dir / "cfg"), LocalConfig{});
    EXPECT_NE(dir.records().find(" ERROR client::app] Local cfg file is not JSON and cannot be moved"),
              std::string::npos)
        << dir.records();
    // The directory itself allows new files, so this error is a refusal and not a system failure.
    // The next check shows that the cut-off record is still in place.
    EXPECT_TRUE(write_local_config(config({800, 600}, "new", "p"), dir / "cfg"));
    EXPECT_EQ(file_text(dir / "cfg"), text);
    EXPECT_EQ(dir.records().find("secret"), std::string::npos) << dir.records();
}

TEST(LocalConfigFile, SizesOutOfRangeFallBackToTheDefaultAndKeepTheLogin) {
    // Each row spoils one coordinate, yet the whole size falls back: [-5, 900] gives 1336 by 900.
    // 0.5 is positive but still too small, and 1e39 lies beyond the largest float, about 3.4e38.
    // These files are well formed, so key and pid survive and nothing is moved aside.
    const std::vector<std::string_view> windows = {
        "[0, 900]", "[1336, 0]", "[-5, 900]", "[16385, 900]", "[0.5, 900]", "[1e39, 900]", "[1336, 1e300]",
    };
    for (const auto window : windows) {
        ScratchDir dir;
        put_file(dir / "cfg", fmt::format(R"({{"window": {}, "key": "k", "pid": "p"}})", window));
        EXPECT_EQ(read_local_config(dir / "cfg"), config(kDefaultWindowSize, "k", "p")) << window;
        EXPECT_NE(dir.records().find("in local cfg is out of range, using 1336.00,900.00"), std::string::npos)
            << window << "\n"
            << dir.records();
    }
}

TEST(LocalConfigFile, AMissingFileGivesTheDefaultsSilently) {
    ScratchDir dir;
    EXPECT_EQ(read_local_config(dir / "cfg"), LocalConfig{});
    // A missing file is not treated as unusable: it causes no record, and reading does not create
    // it.
    EXPECT_EQ(dir.records(), "");
    EXPECT_TRUE(dir.names().empty());
}

TEST(LocalConfigFile, WriteThenReadKeepsTheRecordOwnerOnlyAndNeverLogsTheKey) {
    ScratchDir dir;
    // Starting from an existing file at 0644 shows that the write narrows the mode instead of
    // inheriting it.
    put_file(dir / "cfg", "{}");
    ::chmod((dir / "cfg").c_str(), 0644);
    const auto written = config({1280, 720}, "secret-key-123", "p1");
    ASSERT_FALSE(write_local_config(written, dir / "cfg"));
    struct stat info {};
    ::stat((dir / "cfg").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(read_local_config(dir / "cfg"), written);
    EXPECT_NE(dir.records().find(" DEBUG client::app] Write local cfg\n"), std::string::npos)
        << dir.records();
    EXPECT_EQ(dir.records().find("secret"), std::string::npos) << dir.records();
    EXPECT_EQ(dir.names(), std::set<std::string>{"cfg"});
}

TEST(LocalConfigFile, AFailedWriteIsAnErrorRecordAndKeepsTheOldFile) {
    ScratchDir dir;
    // The parent directory does not exist, so the write fails; the caller gets the error and the
    // log names the cause.
    EXPECT_TRUE(write_local_config(LocalConfig{}, dir / "missing" / "cfg"));
    EXPECT_NE(
        dir.records().find(" ERROR client::app] Error writing local cfg file: No such file or directory"),
        std::string::npos)
        << dir.records();

    put_file(dir / "cfg", kDefaultsText);
    // The byte 0xff cannot occur in UTF-8, so this key has no valid JSON form. The write fails and
    // the earlier content stays.
    EXPECT_TRUE(write_local_config(config({800, 600}, "\xff", std::nullopt), dir / "cfg"));
    EXPECT_EQ(file_text(dir / "cfg"), kDefaultsText);
}

}  // namespace
}  // namespace quillfen
