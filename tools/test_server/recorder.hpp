// recorder: the log of what the test server received, for the test to check.
//
// One line per received packet, in arrival order, appended to the record file and
// flushed at once:   <tag> <text form>      e.g. "2 Ping(1700000000000)"
// A packet that does not decode is "<tag> ! <error>"; a frame body that does not split is
// "- ! <error>"; connection events are comment lines starting with "#" ("# connected 1",
// "# closed 1"). The lines are also kept in memory. Thread-safe.
#pragma once

#include <cstdint>     // tags
#include <filesystem>  // the record file
#include <fstream>     // appending
#include <mutex>       // one writer at a time
#include <string>      // lines
#include <vector>      // the lines kept

namespace quillfen::test_server {

class Recorder {
  public:
    // Records into memory only.
    Recorder() = default;
    // Records into memory and appends to the file (created when missing).
    explicit Recorder(const std::filesystem::path& file);

    // True when a file was asked for and could not be opened.
    bool failed() const { return failed_; }

    // A received packet: its tag and its text form.
    void packet(std::uint64_t tag, const std::string& text);
    // A packet whose bytes did not decode: its tag (if any byte was there) and the error.
    void bad_packet(std::uint64_t tag, const std::string& error);
    // A frame body that did not split into packets.
    void bad_frame(const std::string& error);
    // A comment line: "# " and the text.
    void note(const std::string& text);

    // Every line so far.
    std::vector<std::string> lines() const;

  private:
    void write(std::string line);

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::ofstream file_;
    bool failed_ = false;
};

}  // namespace quillfen::test_server
