// warn_once: WarnOnce, which tells a caller whether a warning about a name is the first of
// its kind, so that a thing the server names but never described (an item id, a card key)
// is reported once and not on every frame that looks it up. The names remembered are
// bounded: past kWarnOnceLimit of them, new names are no longer reported (one record
// says so), so a server sending endless unknown names cannot grow it.
// Thread-safe (any thread may look a name up).
#pragma once

#include <cstddef>        // the limit
#include <mutex>          // the lock
#include <string>         // names
#include <string_view>    // lookups
#include <unordered_set>  // the names seen

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// How many names one WarnOnce remembers.
inline constexpr std::size_t kWarnOnceLimit = 1024;

class WarnOnce {
  public:
    // target: the log target of the note written when the limit is reached.
    explicit WarnOnce(std::string_view target) : target_(target) {}

    // True the first time the name is asked for; false afterwards, and for every new name
    // once kWarnOnceLimit names are remembered.
    bool first(std::string_view name);

  private:
    std::string target_;
    std::mutex mutex_;
    std::unordered_set<std::string> seen_;
    bool full_ = false;
};

}  // namespace quillfen
