// The quillfen_test_server executable as a test starts it: command line, ready line,
// record file, stop by SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "test_client.hpp"

// POSIX leaves this declaration to the program; passing it on gives the child the test's
// environment.
extern char** environ;

namespace quillfen::test_server {
namespace {

using namespace testing;

// Made by start and ended by finish, which reaps the process and closes the stream; it must go
// through finish exactly once.
struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;  // its standard output
};

// Runs the server with its standard output going into a pipe and returns at once, without waiting
// for the ready line.
Child start(std::vector<std::string> args) {
    // posix_spawn does not search PATH, so the first argument has to be the executable's full
    // path.
    args.insert(args.begin(), QUILLFEN_TEST_SERVER_EXE);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so the loop takes references and args must not
    // change before the spawn.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Child c;
    EXPECT_EQ(posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, reading would never reach end of file, and a child that
    // died silently would hang fgets.
    close(fds[1]);
    c.out = fdopen(fds[0], "r");
    return c;
}

// Blocks until the child ends. Death by a signal gives -1, which no exit status can equal.
int finish(Child& c) {
    int status = 0;
    waitpid(c.pid, &status, 0);
    fclose(c.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TestServerProgram, PrintsItsPortRecordsAndStopsOnSigterm) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto record = dir / "quillfen_program_record.txt";
    const auto scenario = dir / "quillfen_program_scenario.json";
    std::filesystem::remove(record);
    // The temporary stream closes at the end of this statement, so the scenario is on disk before
    // the child starts.
    std::ofstream(scenario)
        << R"({"steps": [{"expect": "Ping"}, {"send": "ResponseOnlineCount", "count": 3}]})";
    Child c = start(
        {"--addr", "127.0.0.1", "--port", "0", "--scenario", scenario.string(), "--record", record.string()});
    char line[128] = {};
    // Port 0 lets the system choose a free port; this line is how the test learns it.
    ASSERT_NE(fgets(line, sizeof line, c.out), nullptr);
    unsigned port = 0;
    char address[64] = {};
    ASSERT_EQ(sscanf(line, "listening %63s %u", address, &port), 2) << line;
    EXPECT_STREQ(address, "127.0.0.1");
    {
        // The inner scope closes the connection before the signal is sent.
        TestClient client("127.0.0.1", static_cast<std::uint16_t>(port));
        client.send(Packet{packet::Ping{8}});
        auto reply = client.next_packet();
        ASSERT_TRUE(reply);
        ASSERT_TRUE(std::holds_alternative<packet::ResponseOnlineCount>(*reply));
        EXPECT_EQ(std::get<packet::ResponseOnlineCount>(*reply).count, 3u);
    }
    kill(c.pid, SIGTERM);
    // Status 0 shows that SIGTERM led to an orderly exit. The record is read only after this, when
    // its writer is gone.
    EXPECT_EQ(finish(c), 0);
    std::ifstream in(record);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "# connected 1");
    EXPECT_EQ(second, "2 Ping(8)");
}

TEST(TestServerProgram, RefusesBadArgumentsScenariosAndAddresses) {
    const auto bad = std::filesystem::temp_directory_path() / "quillfen_bad_scenario.json";
    std::ofstream(bad) << R"({"steps": [{"expect": "Nothing"}]})";
    // Status 2 stands for arguments or a scenario that cannot be used, 1 for an address it will
    // not listen on.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--port", "70000"}, 2},
        {{"--bogus"}, 2},
        {{"--catalogue-cards", "-1"}, 2},
        {{"--catalogue-cards", "many"}, 2},
        {{"--catalogue-cards", "100001"}, 2},
        {{"--scenario", bad.string()}, 2},
        {{"--scenario", "/nonexistent/scenario.json"}, 2},
        {{"--addr", "192.168.1.1", "--port", "0"}, 1},
    };
    for (const auto& k : cases) {
        Child c = start(k.args);
        EXPECT_EQ(finish(c), k.status) << k.args[0];
    }
}

}  // namespace
}  // namespace quillfen::test_server
