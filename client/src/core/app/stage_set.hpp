// stage_set: the loading stages reached, a set of small numbers (any u8) held in a fixed
// bit set, so that the state copies taken several times a frame allocate nothing.
#pragma once

#include <bitset>            // the members
#include <cstddef>           // counts
#include <cstdint>           // the stage numbers
#include <initializer_list>  // a set written out

namespace quillfen {

class StageSet {
  public:
    StageSet() = default;
    StageSet(std::initializer_list<std::uint8_t> stages) {
        for (const std::uint8_t stage : stages)
            insert(stage);
    }

    bool contains(std::uint8_t stage) const { return bits_.test(stage); }
    void insert(std::uint8_t stage) { bits_.set(stage); }
    void erase(std::uint8_t stage) { bits_.reset(stage); }
    std::size_t size() const { return bits_.count(); }
    bool empty() const { return bits_.none(); }

    // Calls f with each member, smallest first.
    template <typename F>
    void for_each(F&& f) const {
        for (std::size_t stage = 0; stage < bits_.size(); ++stage) {
            if (bits_.test(stage))
                f(static_cast<std::uint8_t>(stage));
        }
    }

    bool operator==(const StageSet&) const = default;

  private:
    std::bitset<256> bits_;
};

}  // namespace quillfen
