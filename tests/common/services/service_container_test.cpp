/*
 * Checks a container that hands out shared services by their type: lookup, replacement, release,
 * startup hooks, the abort on a missing service and lookups from several threads. The container
 * owns each registered service through a shared_ptr, and a service may own the container in
 * return, so such a pair stays alive until one side lets go. Weak pointers watch lifetimes here
 * without adding an owner of their own.
 */
#include "services/service_container.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quillfen {
namespace {

struct Connection {
    static constexpr std::string_view kServicePath = "client::network::NetworkManager";
    int id = 0;
};

struct Scene {
    static constexpr std::string_view kServicePath = "client::scene::pvp::PvpScene";
    std::string name;
};

// Has no kServicePath, so the abort message has to name it by its C++ type instead.
struct Unnamed {};

// Looks up what it needs when built and again, itself included, when started.
struct Application {
    static constexpr std::string_view kServicePath = "client::app::App";

    // services is declared before scene and so is initialised first, which lets scene's
    // initialiser use it; s is already moved from by then. A Scene must be registered beforehand,
    // because get aborts when the service is missing.
    explicit Application(std::shared_ptr<ServiceContainer> s)
        : services(std::move(s)), scene(services->get<Scene>()) {}

    void startup() {
        // Holds only if the container already maps Application to this very object, so
        // registration has to come before the hook.
        self_found = services->get<Application>().get() == this;
        server = services->get_option_value("server_addr").value_or("default");
        ++starts;
    }

    std::shared_ptr<ServiceContainer> services;
    std::shared_ptr<Scene> scene;
    bool self_found = false;
    std::string server;
    int starts = 0;
};

static_assert(StartupService<Application>);
static_assert(!StartupService<Scene>);

TEST(ServiceContainer, FindsServicesByTypeAndReplacesOnReRegistration) {
    auto services = ServiceContainer::create({"prog", "server_addr=10.1.1.1"});
    auto first = std::make_shared<Connection>(Connection{1});
    std::weak_ptr<Connection> first_seen = first;
    // Moving leaves the container as sole owner. A copy kept here would raise the count checked
    // below and keep the old Connection alive after its replacement.
    services->register_service(std::move(first));
    services->register_service(std::make_shared<Scene>(Scene{"pvp"}));

    EXPECT_EQ(services->get<Connection>()->id, 1);
    EXPECT_EQ(services->get<Scene>()->name, "pvp");
    EXPECT_FALSE(services->contains<Unnamed>());
    EXPECT_EQ(first_seen.use_count(), 1) << "the registry holds the only reference";
    {
        // The inner scope drops this reference before the replacement, or first_seen could not
        // expire.
        auto held = services->get<Connection>();
        EXPECT_EQ(first_seen.use_count(), 2) << "a lookup hands out a new reference";
    }

    services->register_service(std::make_shared<Connection>(Connection{2}));
    EXPECT_TRUE(first_seen.expired()) << "the replaced service is released";
    EXPECT_EQ(services->get<Connection>()->id, 2);
    EXPECT_EQ(services->args(), (std::vector<std::string>{"prog", "server_addr=10.1.1.1"}));
}

TEST(ServiceContainer, ReleasingAllFreesServicesThatHoldTheContainer) {
    struct Holder {
        std::shared_ptr<ServiceContainer> services;
    };
    std::weak_ptr<ServiceContainer> container;
    std::weak_ptr<Holder> holder;
    {
        auto services = ServiceContainer::create({"prog"});
        services->register_service(std::make_shared<Holder>(Holder{services}));
        container = services;
        holder = services->get<Holder>();
        // Container and holder own each other, so the end of the scope alone would free neither.
        // Dropping the container's reference destroys the holder and with it the holder's
        // reference, and then the local pointer is the last one.
        services->release_all();
    }
    EXPECT_TRUE(holder.expired());
    EXPECT_TRUE(container.expired());
}

TEST(ServiceContainer, StartupRunsAfterRegistration) {
    auto services = ServiceContainer::create({"prog", "server_addr=10.1.1.1"});
    auto scene = std::make_shared<Scene>(Scene{"pvp"});
    services->register_service(scene);

    const auto app = services->register_with_startup<Application>();
    EXPECT_EQ(app->scene, scene) << "the constructor sees services registered before it";
    EXPECT_TRUE(app->self_found) << "the hook finds the new service itself";
    EXPECT_EQ(app->server, "10.1.1.1");
    EXPECT_EQ(app->starts, 1);
    EXPECT_EQ(services->get<Application>(), app);
    // Released only by breaking the cycle the services form with the container.
    app->services.reset();
}

using ServiceContainerDeathTest = ::testing::Test;

// GoogleTest runs suites whose names end in DeathTest first, so the aborting child processes are
// started before the concurrent test creates its threads.
TEST_F(ServiceContainerDeathTest, MissingServiceAbortsWithItsTypePath) {
    auto services = ServiceContainer::create({"prog"});
    // The pattern is matched against the child's stderr and wants this file's name and a line
    // number, so the message must report the place of the call.
    EXPECT_DEATH(services->get<Application>(),
                 "service_container_test.cpp:[0-9]+: .*Service client::app::App not found");
    EXPECT_DEATH(services->get<Unnamed>(), "Service quillfen::\\(anonymous namespace\\)::Unnamed not found");
}

TEST(ServiceContainer, ConcurrentLookupsSeeEveryRegisteredService) {
    auto services = ServiceContainer::create({"prog"});
    services->register_service(std::make_shared<Connection>(Connection{7}));
    services->register_service(std::make_shared<Scene>(Scene{"pvp"}));

    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t) {
        readers.emplace_back([&] {
            // Holding the readers until go is set makes their lookups overlap; otherwise early
            // threads could finish before the last one starts.
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 20000; ++i) {
                if (services->get<Connection>()->id != 7 || services->get<Scene>()->name != "pvp")
                    ++wrong;
            }
        });
    }
    go = true;
    for (auto& r : readers)
        r.join();
    EXPECT_EQ(wrong.load(), 0);
    // The two owners are the container and the temporary returned by this call. One reference
    // leaked among the 160000 Connection lookups (8 threads of 20000) would raise the count.
    EXPECT_EQ(services->get<Connection>().use_count(), 2) << "every lookup's reference was given back";
}

}  // namespace
}  // namespace quillfen
