// guarded: shared state kept together with the lock that guards it.
//
// Guarded<T> owns a T and its mutex; the only way to the T is a handle from lock()
// (exclusive) or read() (shared, for shared mutexes), which holds the lock for as long
// as it lives and dereferences to the data. So no field is touched without its lock.
//   Guarded<State> state;
//   state.lock()->count += 1;                 // locked for this statement
//   { auto s = state.lock(); s->a = s->b; }   // locked for the block
//   State copy = state.snapshot();
//   state.assign(State{});
// A handle's `*` works on a named handle only: `for (auto& x : *state.lock())` would
// release the lock before the loop body runs (the temporary handle dies with the range's
// full expression), so it does not compile. Name the handle first:
//   auto items = list.lock(); for (auto& x : *items) ...
#pragma once

#include <concepts>      // SharedLockable, std::constructible_from
#include <mutex>         // std::mutex, std::unique_lock
#include <shared_mutex>  // std::shared_lock
#include <utility>       // std::forward

namespace quillfen {

// A mutex that also offers shared (reader) locking.
template <typename M>
concept SharedLockable = requires(M& m) {
    m.lock_shared();
    m.unlock_shared();
};

// A locked view of guarded data; the lock is released when the handle goes away.
template <typename T, typename Lock>
class Locked {
  public:
    Locked(T& value, Lock lock) : lock_(std::move(lock)), value_(&value) {}

    // The guarded data, through a named handle.
    T& operator*() const& { return *value_; }
    // Not on a temporary handle, whose lock ends with the full expression.
    T& operator*() const&& = delete;
    // Member access to the guarded data, for the statement or the handle's life.
    T* operator->() const { return value_; }

  private:
    Lock lock_;
    T* value_;
};

template <typename T, typename Mutex = std::mutex>
class Guarded {
  public:
    // Builds the data in place from the arguments.
    template <typename... Args>
    requires std::constructible_from<T, Args...>
    explicit Guarded(Args&&... args) : value_(std::forward<Args>(args)...) {}

    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    // Exclusive access until the handle is destroyed.
    Locked<T, std::unique_lock<Mutex>> lock() { return {value_, std::unique_lock{mutex_}}; }
    // Exclusive access, read only.
    Locked<const T, std::unique_lock<Mutex>> lock() const { return {value_, std::unique_lock{mutex_}}; }

    // Shared (reader) access until the handle is destroyed.
    Locked<const T, std::shared_lock<Mutex>> read() const requires SharedLockable<Mutex> {
        return {value_, std::shared_lock{mutex_}};
    }

    // A copy of the data taken under the lock.
    T snapshot() const {
        if constexpr (SharedLockable<Mutex>) {
            const auto held = read();
            return *held;
        } else {
            const auto held = lock();
            return *held;
        }
    }

    // Replaces the data under the lock.
    void assign(T value) {
        std::unique_lock guard{mutex_};
        value_ = std::move(value);
    }

    // Runs f with exclusive access to the data and returns its result.
    template <typename F>
    decltype(auto) with(F&& f) {
        std::unique_lock guard{mutex_};
        return std::forward<F>(f)(value_);
    }

  private:
    mutable Mutex mutex_;
    T value_;
};

}  // namespace quillfen
