/*
 * Drives the codec in both directions and checks two results of each call: the bytes or packets it
 * returns and the records it leaves in a log file. encode yields a whole frame with its 8-byte
 * length header, while decode takes the body alone, so round trips drop the first 8 bytes in
 * between. Tests that look at records must call log_at first, and a further call starts an empty
 * file, which separates the phases of one test. A body that fails to decode gives an empty list
 * and an error record.
 */
#include "protocol/bincode.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame_bytes.hpp"
#include "protocol/frame_cutter.hpp"

namespace quillfen::protocol {
namespace {

using testing::be64;
using testing::body_of;
using testing::ByteList;
using testing::cat;
using testing::frame_of;

// Installs the logger at a level into a fresh file; records() reads what was written.
class BinCodeTest : public ::testing::Test {
  protected:
    // One file per test: ctest runs the tests of this fixture side by side.
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                (std::string("quillfen_bincode_test_") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    }
    void TearDown() override {
        // Leaves the logger at Off for whatever runs next in the process, and then deletes the
        // file. Removing a file that was not created is not an error, so tests that don't log can
        // share this.
        log::install(log::Level::Off, path_);
        std::filesystem::remove(path_);
    }
    // A failed ASSERT returns from this helper and not from the calling test, which goes on and
    // then fails on its record checks.
    void log_at(log::Level level) { ASSERT_TRUE(log::install(level, path_)); }
    // Opens the file anew on each call, so it depends on a record having reached the file by the
    // time the logging call returns. A file that can't be opened reads as an empty string.
    std::string records() const {
        std::ifstream in{path_};
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Matches anywhere in the file. Callers put "] " in front and a line end behind to pin a
    // message to the whole of its record.
    bool has(const std::string& line) const { return records().find(line) != std::string::npos; }

    BinCode codec_;
    std::filesystem::path path_;
};

// A packet of exactly n bytes: MarketSearchRequest with a text of n - 2 letters (n <= 252).
Packet packet_of_size(std::size_t n) {
    // One byte goes to the tag and one to the text length, which fits a single byte up to 250;
    // hence the limit of 252. n must be at least 2, since n - 2 is unsigned and would wrap.
    return packet::MarketSearchRequest{std::string(n - 2, 'x')};
}

TEST_F(BinCodeTest, EncodesFramesByteForByte) {
    log_at(log::Level::Debug);
    const std::vector<Packet> ping{packet::Ping{5}};
    // The header counts what follows it: 8 bytes of count, 8 of packet length and 2 of packet make
    // 18. The number 5 is written as 0x0A because signed values are zigzag coded, which doubles
    // the positive ones.
    EXPECT_EQ(codec_.encode(ping), cat({be64(18), be64(1), be64(2), {0x02, 0x0A}}));
    const std::vector<Packet> two{packet::Ping{5}, packet::GameRandomRequest{}};
    const ByteList frame = codec_.encode(two);
    EXPECT_EQ(frame.size(), 35u);
    EXPECT_EQ(frame, cat({be64(27), be64(2), be64(2), {0x02, 0x0A}, be64(1), {0x0F}}));
    // An empty list still makes a frame, 16 bytes long, whose body is just a count of zero.
    EXPECT_EQ(codec_.encode({}), cat({be64(8), be64(0)}));

    EXPECT_TRUE(has("DEBUG common::protocol::bincode] >> [Ping(5)]\n")) << records();
    EXPECT_TRUE(has("] >> [Ping(5), GameRandomRequest]\n")) << records();
    EXPECT_TRUE(has("] >> []\n")) << records();
}

TEST_F(BinCodeTest, DecodesWhatItEncodes) {
    const std::vector<Packet> packets{packet::Ping{5}, packet::GameSurrender{},
                                      packet::Chat{Id{"ab"}, {Id{"cd"}, 1000, "hi"}}};
    const ByteList frame = codec_.encode(packets);
    const auto back = codec_.decode(std::span{frame}.subspan(8));
    EXPECT_TRUE(back == packets);
}

TEST_F(BinCodeTest, LargeFramesAreLoggedBySize) {
    log_at(log::Level::Debug);
    // A whole frame of 255 bytes is logged with its packet, one of 256 by size.
    const Packet p231 = packet_of_size(231);
    const Packet p232 = packet_of_size(232);
    EXPECT_EQ(codec_.encode(std::vector{p231}).size(), 255u);
    EXPECT_EQ(codec_.encode(std::vector{p232}).size(), 256u);
    EXPECT_TRUE(has("] >> [MarketSearchRequest(\"xxx")) << records();
    EXPECT_TRUE(has("] >> 256b\n")) << records();

    // Bodies are measured without the header: 255 by content, 256 by size.
    log_at(log::Level::Debug);
    // Without the header 16 bytes are added, so the packets that meet the same limit on the
    // receiving side are 8 bytes larger: 239 and 240.
    const ByteList body239 = body_of({wire::encode(packet_of_size(239))});
    const ByteList body240 = body_of({wire::encode(packet_of_size(240))});
    ASSERT_EQ(body239.size(), 255u);
    ASSERT_EQ(body240.size(), 256u);
    EXPECT_EQ(codec_.decode(body239).size(), 1u);
    EXPECT_EQ(codec_.decode(body240).size(), 1u);
    EXPECT_TRUE(has("] << [MarketSearchRequest(\"xxx")) << records();
    EXPECT_TRUE(has("] << 256b\n")) << records();

    // A 250-byte body: by content when received, by size (258 bytes) when sent.
    log_at(log::Level::Debug);
    // 234 + 24 is 258 on sending and 234 + 16 is 250 on receiving, so one packet falls on both
    // sides of the limit.
    const Packet p234 = packet_of_size(234);
    const ByteList frame = codec_.encode(std::vector{p234});
    ASSERT_EQ(frame.size(), 258u);
    EXPECT_EQ(codec_.decode(std::span{frame}.subspan(8)).size(), 1u);
    EXPECT_TRUE(has("] >> 258b\n")) << records();
    EXPECT_TRUE(has("] << [MarketSearchRequest(")) << records();
}

TEST_F(BinCodeTest, MalformedBodiesDeliverNothing) {
    const ByteList ping{0x02, 0x0A};
    struct Case {
        const char* what;
        ByteList body;
        std::string error;
    };
    // The additional count is what is still lacking at the point of failure: a count field with 5
    // of its 8 bytes lacks 3, and a packet declared as 5 bytes with 2 present lacks 3. In the row
    // where a packet needs more than its range, the bytes behind the range would complete the
    // Ping, but they must not be borrowed.
    const Case cases[] = {
        {"five bytes", {0, 0, 0, 0, 0}, "UnexpectedEnd { additional: 3 }"},
        {"count above packets", cat({be64(2), be64(2), ping}), "UnexpectedEnd { additional: 8 }"},
        {"length past end", cat({be64(1), be64(5), ping}), "UnexpectedEnd { additional: 3 }"},
        {"second tag 64", body_of({ping, {0x40}}),
         "UnexpectedVariant { type_name: \"Packet\", allowed: Range { min: 0, max: 63 }, found: 64 }"},
        // Packets are checked one at a time: the bad tag is found before the short packet after it.
        {"tag 64 then a short packet", cat({be64(2), be64(1), {0x40}, be64(5), ping}),
         "UnexpectedVariant { type_name: \"Packet\", allowed: Range { min: 0, max: 63 }, found: 64 }"},
        {"packet needs more than its range", cat({body_of({{0x02}}), {0x0A, 0x0A}}),
         "UnexpectedEnd { additional: 1 }"},
        {"bad text", body_of({{0x2F, 0x01, 0xFF}}),
         "Utf8 { inner: Utf8Error { valid_up_to: 0, error_len: Some(1) } }"},
    };
    for (const auto& c : cases) {
        // Starting the file again for each case is what lets the check below demand exactly one
        // line.
        log_at(log::Level::Debug);
        EXPECT_TRUE(codec_.decode(c.body).empty()) << c.what;
        const std::string text = records();
        EXPECT_NE(text.find("ERROR common::protocol::bincode] Error decoding packet: " + c.error + "\n"),
                  std::string::npos)
            << c.what << "\n"
            << text;
        // A body that fails must leave no traffic record, not even for the packets decoded before
        // the fault.
        EXPECT_EQ(text.find("<< "), std::string::npos) << c.what;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.what << "\n" << text;
    }
}

TEST_F(BinCodeTest, RangesDecideWherePacketsStart) {
    log_at(log::Level::Debug);
    // A declared length above the content: the unread bytes are skipped.
    const ByteList padded = body_of({{0x02, 0x0A, 0xEE, 0xEE}, {0x0F}});
    const std::vector<Packet> want{packet::Ping{5}, packet::GameRandomRequest{}};
    EXPECT_TRUE(codec_.decode(padded) == want);
    // Bytes after the last packet are ignored; a count of zero is an empty list.
    EXPECT_TRUE(codec_.decode(cat({body_of({{0x0F}}), {0xFF, 0xFF}})) ==
                std::vector<Packet>{packet::GameRandomRequest{}});
    EXPECT_TRUE(codec_.decode(cat({be64(0), {0x01, 0x02}})).empty());
    EXPECT_TRUE(has("] << [Ping(5), GameRandomRequest]\n")) << records();
    EXPECT_TRUE(has("] << []\n")) << records();
    EXPECT_EQ(records().find("ERROR"), std::string::npos) << records();
}

TEST_F(BinCodeTest, FramesCutFromTheStreamDecodeInOrder) {
    const ByteList one = codec_.encode(std::vector<Packet>{packet::Ping{1}});
    const ByteList two = codec_.encode(std::vector<Packet>{packet::Pong{2}, packet::GameSearching{}});
    std::vector<Packet> got;
    // Takes frames until next() answers with something other than a frame, decoding each body
    // before asking for the next cut. Packets collect in got across calls, so it must be cleared
    // between the two runs.
    const auto drain = [&](FrameCutter& cutter) {
        for (Cut cut = cutter.next(); std::holds_alternative<Frame>(cut); cut = cutter.next()) {
            for (auto& p : codec_.decode(std::get<Frame>(cut).body))
                got.push_back(std::move(p));
        }
    };
    const std::vector<Packet> want{packet::Ping{1}, packet::Pong{2}, packet::GameSearching{}};

    FrameCutter whole;
    whole.feed(cat({one, two}));
    drain(whole);
    EXPECT_TRUE(got == want);

    got.clear();
    FrameCutter bytewise;
    const ByteList stream = cat({one, two});
    for (std::size_t i = 0; i < stream.size(); ++i) {
        bytewise.feed(std::span{stream}.subspan(i, 1));
        drain(bytewise);
        // The first frame is complete when i + 1 equals its size; before that last byte nothing
        // may be delivered, not even with the header already in.
        if (i + 1 < one.size()) {
            EXPECT_TRUE(got.empty());
        }
    }
    EXPECT_TRUE(got == want);
}

TEST_F(BinCodeTest, LoginKeysStayOutOfTrafficRecords) {
    log_at(log::Level::Debug);
    const std::string key = "TopSecretKey42";
    // The returned frame is dropped because just the record of sending matters here. The response
    // below is kept and decoded too, so that a received record exists as well.
    codec_.encode(std::vector<Packet>{packet::HandshakeRequest{{Id{"p1"}, LoginKey{key}, std::nullopt}}});
    const ByteList frame =
        codec_.encode(std::vector<Packet>{packet::HandshakeResponse{Id{"p1"}, LoginKey{key}}});
    codec_.decode(std::span{frame}.subspan(8));
    const std::string text = records();
    // Looks for the first part of the key, so a record that prints a shortened key fails too.
    EXPECT_EQ(text.find("TopSecret"), std::string::npos) << text;
    EXPECT_NE(text.find(">> [HandshakeRequest(HandshakeMessage { pid: Some(Id(\"p1\")), key: Some("),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<< [HandshakeResponse(Id(\"p1\"), "), std::string::npos) << text;
    // The key does travel on the wire, in the clear, as the server expects.
    EXPECT_NE(std::search(frame.begin(), frame.end(), key.begin(), key.end()), frame.end());
}

TEST_F(BinCodeTest, TrafficRecordsOnlyAtDebugLevel) {
    log_at(log::Level::Info);
    const ByteList frame = codec_.encode(std::vector<Packet>{packet::Ping{5}});
    EXPECT_EQ(codec_.decode(std::span{frame}.subspan(8)).size(), 1u);
    // Errors are still recorded at Info: 2 of the 8 count bytes are present, so 6 are missing.
    EXPECT_TRUE(codec_.decode(ByteList{1, 2}).empty());
    const std::string text = records();
    EXPECT_EQ(text.find(">> "), std::string::npos) << text;
    EXPECT_EQ(text.find("<< "), std::string::npos) << text;
    EXPECT_NE(text.find("Error decoding packet: UnexpectedEnd { additional: 6 }"), std::string::npos) << text;
}

TEST(ToVec, DecodesOneValueFromTheStart) {
    // The leading 3 is the text length, so reading stops after "abc" and the trailing 0xFF is no
    // error. Below, a length of 5 with one letter present lacks 4.
    const ByteList bytes{0x03, 'a', 'b', 'c', 0xFF};
    EXPECT_EQ(ToVec<std::string>::from_vec(bytes).value(), "abc");
    EXPECT_EQ(ToVec<std::string>::from_vec(ByteList{0x05, 'a'}).error(),
              wire::WireError{wire::UnexpectedEnd{4}});
    PlayerInventory inventory;
    inventory.id = "p1";
    inventory.updated = 3;
    const auto back = ToVec<PlayerInventory>::from_vec(wire::encode(inventory));
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(back.value() == inventory);
}

}  // namespace
}  // namespace quillfen::protocol
