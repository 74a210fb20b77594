// send_queue: SendQueue, the frames waiting for a connection's writer thread, bounded in
// bytes.
//
// Senders push encoded frames and return at once: a push while the queue is closed (no
// connection) or would pass its byte limit is refused, never waited out. The writer pops
// one frame at a time and writes it with no lock held. open() starts a connection with its
// first frames ahead of everything else; close() drops what waits and refuses pushes until
// the next open(). The queue's mutex is a leaf: nothing else is taken while it is held.
#pragma once

#include <chrono>              // drain limits
#include <condition_variable>  // the writer's wait, drain waits
#include <cstddef>             // byte counts
#include <cstdint>             // bytes
#include <deque>               // the frames
#include <mutex>               // the queue's lock
#include <optional>            // a popped frame
#include <stop_token>          // ending the writer's wait
#include <vector>              // one frame

namespace quillfen::net {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

using Frame = std::vector<std::uint8_t>;

class SendQueue {
  public:
    // What became of a pushed frame.
    enum class Push : std::uint8_t { Queued, Closed, Full };

    // Closed and empty; at most limit bytes of frames wait at once.
    explicit SendQueue(std::size_t limit);

    // Appends the frame unless the queue is closed or the frame would pass the limit.
    Push push(Frame frame);

    // Drops whatever waited, queues the first frames (taken whatever their size; they count
    // against the limit) and accepts pushes.
    void open(std::vector<Frame> first);

    // Drops whatever waits and refuses pushes; a waiting pop() returns nothing.
    void close();

    bool is_open() const;

    // The oldest frame, waiting while the queue is open and empty; nothing once it is
    // closed or the stop is requested. The frame counts as in flight until written().
    std::optional<Frame> pop(const std::stop_token& stop);

    // The writer is done with the frame pop() gave it.
    void written();

    // Waits until nothing waits or is in flight, or the queue is closed; false when the
    // limit passed first.
    bool drain(std::chrono::milliseconds limit);

    // Bytes of the frames waiting now.
    std::size_t waiting_bytes() const;

  private:
    const std::size_t limit_;
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Frame> frames_;
    std::size_t bytes_ = 0;
    bool open_ = false;
    bool in_flight_ = false;
};

}  // namespace quillfen::net
