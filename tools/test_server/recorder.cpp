/*
 * Turns every event into one line and passes it to write, which stores it in the file, if one is
 * open, and in memory under a single lock, so both keep the same order.
 */
#include "recorder.hpp"

namespace quillfen::test_server {

Recorder::Recorder(const std::filesystem::path& file) : file_(file, std::ios::app) {
    // A file that does not open sets only this flag; lines are still kept in memory.
    failed_ = !file_.is_open();
}

void Recorder::packet(std::uint64_t tag, const std::string& text) {
    write(std::to_string(tag) + " " + text);
}

void Recorder::bad_packet(std::uint64_t tag, const std::string& error) {
    write(std::to_string(tag) + " ! " + error);
}

void Recorder::bad_frame(const std::string& error) {
    write("- ! " + error);
}

void Recorder::note(const std::string& text) {
    write("# " + text);
}

std::vector<std::string> Recorder::lines() const {
    // The copy is made under the lock, so the caller can read it while other threads record.
    std::lock_guard lock(mutex_);
    return lines_;
}

void Recorder::write(std::string line) {
    // Line breaks inside a text form would split one record into two lines.
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    std::lock_guard lock(mutex_);
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
    }
    // Moved last, because the file output above still needs the text.
    lines_.push_back(std::move(line));
}

}  // namespace quillfen::test_server
