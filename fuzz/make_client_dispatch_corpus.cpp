// make_client_dispatch_corpus: writes the seeds of the client_dispatch fuzz target into
// fuzz/corpus/client_dispatch/: the frames the scripted test server sends for a whole
// match (login answers first, then the match as it unfolds without waiting for the
// client), one round of it, and the match with its undecodable frame. Not part of the
// build; run it by hand from the repository root after a build:
//   c++ -std=c++20 -Icommon/src -Itools/test_server fuzz/make_client_dispatch_corpus.cpp \
//     build/tools/test_server/libquillfen_test_server_lib.a build/common/libquillfen_common.a \
//     $(pkg-config --libs libutf8proc) -lfmt -lz
//   ./a.out
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "catalogue.hpp"
#include "match_script.hpp"
#include "protocol/bincode.hpp"
#include "replies.hpp"

namespace {

using namespace quillfen;
using namespace quillfen::test_server;
using ByteList = std::vector<std::uint8_t>;

void write(const std::string& name, const ByteList& bytes) {
    const auto dir = std::filesystem::path{"fuzz/corpus/client_dispatch"};
    std::filesystem::create_directories(dir);
    std::ofstream out{dir / name, std::ios::binary};
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void append_packet(ByteList& stream, const Packet& packet) {
    const ByteList frame = protocol::BinCode{}.encode(std::vector<Packet>{packet});
    stream.insert(stream.end(), frame.begin(), frame.end());
}

void append_reply(ByteList& stream, const std::string& name, const nlohmann::json& params,
                  const ReplyContext& context) {
    if (auto match = build_match_reply(name, params, context)) {
        append_packet(stream, *match);
        return;
    }
    const auto built = build_reply(name, params, context);
    if (const auto* packet = std::get_if<Packet>(&built))
        append_packet(stream, *packet);
}

// What the server sends for the steps, the client's turns skipped.
ByteList stream_of(const std::vector<Step>& steps, const ReplyContext& context) {
    ByteList stream;
    for (const Step& s : steps) {
        std::visit(
            [&](const auto& step) {
                using S = std::decay_t<decltype(step)>;
                if constexpr (std::is_same_v<S, step::Send>) {
                    append_reply(stream, step.packet, step.params, context);
                } else if constexpr (std::is_same_v<S, step::SendBytes>) {
                    if (step.framed) {
                        append_packet(stream, wire::decode<Packet>(step.bytes).value());
                    } else {
                        stream.insert(stream.end(), step.bytes.begin(), step.bytes.end());
                    }
                }
            },
            s);
    }
    return stream;
}

}  // namespace

int main() {
    const Catalogue world = default_catalogue();
    const AssetsFile bundle{};
    const ReplyContext context{world, bundle, 0, nullptr};
    // What a login brings before any match: the catalogue, the profile and the inventory.
    ByteList login;
    for (const char* name : {"ServerSettings", "OnUpdatePlayerProfile", "InventoryOnUpdate"})
        append_reply(login, name, nlohmann::json::object(), context);

    step::Match whole;
    whole.wait_for_client = false;
    step::Match one_round = whole;
    one_round.rounds = 1;
    step::Match bad = whole;
    bad.bad_frame = true;
    for (const auto& [name, options] : {std::pair{"scripted_match", whole}, std::pair{"one_round", one_round},
                                        std::pair{"bad_frame", bad}}) {
        ByteList stream = login;
        const ByteList match = stream_of(match_steps(world, options), context);
        stream.insert(stream.end(), match.begin(), match.end());
        write(name, stream);
    }
    write("login", login);
    return 0;
}
