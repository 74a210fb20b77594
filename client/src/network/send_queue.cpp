/*
 * A mutex-guarded queue between many senders and one writer, with a single condition variable for
 * both the writer's wait and drain(). Byte counts change under the same lock as the frames they
 * describe, and a popped frame stays marked as in flight until written().
 */
#include "network/send_queue.hpp"

#include <chrono>   // drain limits
#include <utility>  // move

namespace quillfen::net {

SendQueue::SendQueue(std::size_t limit) : limit_(limit) {}

SendQueue::Push SendQueue::push(Frame frame) {
    {
        const std::scoped_lock lock{mutex_};
        if (!open_)
            return Push::Closed;
        // Written as a subtraction so that the sum cannot overflow. The first test is needed
        // because open() may go past the limit, and limit_ - bytes_ would then wrap. With a limit
        // of 100 and 90 waiting, a frame of 10 fits and one of 11 is refused.
        if (bytes_ > limit_ || frame.size() > limit_ - bytes_)
            return Push::Full;
        bytes_ += frame.size();
        frames_.push_back(std::move(frame));
    }
    // Wakes all waiters, since a single wake-up could reach a drain() whose condition still fails
    // and leave the writer asleep.
    changed_.notify_all();
    return Push::Queued;
}

void SendQueue::open(std::vector<Frame> first) {
    std::deque<Frame> dropped;
    {
        const std::scoped_lock lock{mutex_};
        frames_.swap(dropped);
        bytes_ = 0;
        for (Frame& frame : first) {
            bytes_ += frame.size();
            frames_.push_back(std::move(frame));
        }
        open_ = true;
    }
    changed_.notify_all();
}

void SendQueue::close() {
    std::deque<Frame> dropped;
    {
        const std::scoped_lock lock{mutex_};
        frames_.swap(dropped);
        bytes_ = 0;
        open_ = false;
    }
    changed_.notify_all();
    // The dropped frames are released here, after the lock.
}

bool SendQueue::is_open() const {
    const std::scoped_lock lock{mutex_};
    return open_;
}

std::optional<Frame> SendQueue::pop(const std::stop_token& stop) {
    std::unique_lock lock{mutex_};
    changed_.wait(lock, stop, [&] { return !open_ || !frames_.empty(); });
    // A stop request wins over waiting frames: the wait can return with frames still queued, and
    // they stay there.
    if (!open_ || frames_.empty() || stop.stop_requested())
        return std::nullopt;
    Frame frame = std::move(frames_.front());
    frames_.pop_front();
    bytes_ -= frame.size();
    // Set under the lock that removed the frame, so drain() cannot mistake an empty queue for a
    // finished write.
    in_flight_ = true;
    return frame;
}

void SendQueue::written() {
    {
        const std::scoped_lock lock{mutex_};
        in_flight_ = false;
    }
    changed_.notify_all();
}

bool SendQueue::drain(std::chrono::milliseconds limit) {
    std::unique_lock lock{mutex_};
    return changed_.wait_for(lock, limit, [&] { return !open_ || (frames_.empty() && !in_flight_); });
}

std::size_t SendQueue::waiting_bytes() const {
    const std::scoped_lock lock{mutex_};
    return bytes_;
}

}  // namespace quillfen::net
