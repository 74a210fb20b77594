// quillfen_test_server: the scripted game server of the client's end-to-end tests.
//
//   quillfen_test_server [--addr 127.0.0.N | [::1]] [--port P] [--scenario file.json]
//                        [--record file.txt] [--print-default-scenario] [--play]
//                        [--catalogue-cards N]
//
// Listens on the loopback address (default 127.0.0.1) and port (default the client's
// 63444; 0 picks a free one), prints "listening <address> <port>" on standard output
// once it listens, and serves until SIGINT/SIGTERM or the scenario's connection limit.
// Exit status 0 after a clean stop, 2 for bad arguments or a bad scenario, 1 when it
// cannot listen or record. --play serves the scenario for trying the client by hand
// (play_scenario_json: market pages, the inventory's answers, a match after each search).
// --catalogue-cards adds N generated cards (up to 100000) to the world's catalogue, as a
// real server's would hold; the bundle stays the default world's (their art is missing).
#include <csignal>   // stopping on SIGINT and SIGTERM
#include <cstdio>    // output
#include <fstream>   // the scenario file
#include <iostream>  // messages
#include <sstream>   // reading the scenario file
#include <string>    // arguments

#include "scenario.hpp"
#include "server.hpp"

namespace {

quillfen::test_server::Server* g_server = nullptr;
constexpr long kMaxExtraCards = 100000;

void on_signal(int) {
    if (g_server)
        g_server->stop();
}

int usage(const std::string& problem) {
    std::cerr
        << "quillfen_test_server: " << problem << "\n"
        << "usage: quillfen_test_server [--addr ADDRESS] [--port PORT] [--scenario FILE] [--record FILE]"
           " [--print-default-scenario] [--play] [--catalogue-cards N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quillfen::test_server;
    std::string address = "127.0.0.1";
    long port = 63444;
    std::string scenario_file;
    std::string record_file;
    bool play = false;
    long extra_cards = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--print-default-scenario") {
            std::cout << default_scenario_json() << "\n";
            return 0;
        } else if (arg == "--addr" && has_value) {
            address = argv[++i];
        } else if (arg == "--port" && has_value) {
            try {
                port = std::stol(argv[++i]);
            } catch (const std::exception&) {
                port = -1;
            }
            if (port < 0 || port > 65535)
                return usage("bad port");
        } else if (arg == "--scenario" && has_value) {
            scenario_file = argv[++i];
        } else if (arg == "--catalogue-cards" && has_value) {
            try {
                extra_cards = std::stol(argv[++i]);
            } catch (const std::exception&) {
                extra_cards = -1;
            }
            if (extra_cards < 0 || extra_cards > kMaxExtraCards)
                return usage("bad catalogue size");
        } else if (arg == "--play") {
            play = true;
        } else if (arg == "--record" && has_value) {
            record_file = argv[++i];
        } else {
            return usage("unknown argument " + arg);
        }
    }

    if (play && !scenario_file.empty())
        return usage("give either --play or --scenario");
    Scenario scenario = default_scenario();
    if (play || !scenario_file.empty()) {
        std::stringstream text;
        if (play) {
            text << play_scenario_json();
        } else {
            std::ifstream in(scenario_file);
            if (!in)
                return usage("cannot read " + scenario_file);
            text << in.rdbuf();
        }
        auto parsed = parse_scenario(text.str());
        if (const auto* error = std::get_if<std::string>(&parsed))
            return usage("bad scenario: " + *error);
        scenario = std::move(std::get<Scenario>(parsed));
    }

    Recorder recorder = record_file.empty() ? Recorder{} : Recorder{record_file};
    if (recorder.failed()) {
        std::cerr << "quillfen_test_server: cannot write " << record_file << "\n";
        return 1;
    }
    Server server(address, static_cast<std::uint16_t>(port), std::move(scenario), recorder,
                  static_cast<std::size_t>(extra_cards));
    if (!server.is_open()) {
        std::cerr << "quillfen_test_server: " << server.error() << "\n";
        return 1;
    }
    g_server = &server;
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    std::signal(SIGPIPE, SIG_IGN);
    std::cout << "listening " << address << " " << server.port() << std::endl;
    server.run();
    return 0;
}
