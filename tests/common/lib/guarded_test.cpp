#include "lib/guarded.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace quillfen {
namespace {

struct Account {
    int balance = 0;
    int moves = 0;
};

TEST(Guarded, LockSerialisesEveryWriter) {
    Guarded<Account> account;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                auto a = account.lock();
                a->balance += 2;  // two fields changed together under one lock
                a->moves += 1;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    const Account a = account.snapshot();
    EXPECT_EQ(a.balance, 160000);
    EXPECT_EQ(a.moves, 80000);
    EXPECT_EQ(account.with([](Account& x) { return x.balance - 2 * x.moves; }), 0);
}

TEST(Guarded, ReadersShareAndWritersExclude) {
    Guarded<Account, std::shared_mutex> account{Account{5, 0}};
    std::atomic<bool> written{false};
    std::thread writer;
    {
        const auto r1 = account.read();
        const auto r2 = account.read();  // a second reader does not wait for the first
        EXPECT_EQ(r1->balance + r2->balance, 10);
        writer = std::thread{[&] {
            account.lock()->balance = 6;
            written = true;
        }};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(written.load()) << "a writer waits while readers hold the data";
    }
    writer.join();
    EXPECT_TRUE(written.load());
    EXPECT_EQ(account.read()->balance, 6);
}

// `*` on a handle that is not named, as in `for (auto& x : *list.lock())`, would release
// the lock before the loop body runs: it must not compile.
template <typename G>
concept DerefsTemporaryHandle = requires(G& g) {
    *g.lock();
};
template <typename G>
concept DerefsNamedHandle = requires(G& g, decltype(g.lock())& held) {
    *held;
};
template <typename G>
concept DerefsTemporaryReader = requires(G& g) {
    *g.read();
};

static_assert(!DerefsTemporaryHandle<Guarded<std::vector<int>>>);
static_assert(!DerefsTemporaryHandle<const Guarded<std::vector<int>>>);
static_assert(!DerefsTemporaryReader<Guarded<std::vector<int>, std::shared_mutex>>);
static_assert(DerefsNamedHandle<Guarded<std::vector<int>>>);

TEST(Guarded, AssignReplacesTheData) {
    Guarded<Account> account;
    account.assign(Account{7, 1});
    EXPECT_EQ(account.snapshot().balance, 7);
}

}  // namespace
}  // namespace quillfen
