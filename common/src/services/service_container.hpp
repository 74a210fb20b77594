// service_container: the process-wide registry of long-lived services, by type.
//
// Start-up creates one container with the process arguments and registers every
// service under its own type; from then on any thread looks services up by type at
// the moment it needs them. The registry is a sharded concurrent map, so lookups only
// take a shard's read lock while they copy the handle and never block each other.
// Looking up a type that was never registered is a programming error: the process
// stops with "Service <type path> not found" and the caller's source location.
// A service type names itself in that message with
//   static constexpr std::string_view kServicePath = "client::app::App";
// (otherwise its C++ type name is used).
// services/options (name=value arguments).
#pragma once

#include <memory>       // shared handles
#include <optional>     // option values
#include <string>       // arguments and type paths
#include <string_view>  // option names
#include <typeindex>    // registry keys
#include <vector>       // the arguments

#include "lib/concurrent_map.hpp"  // the registry
#include "lib/expect.hpp"          // SourceLocation of a failed lookup

namespace quillfen {

class ServiceContainer;

// A service built by the container itself: constructed from the container's handle,
// then started once it is registered.
template <typename T>
concept StartupService = requires(T& t, std::shared_ptr<ServiceContainer> services) {
    T{services};
    t.startup();
};

// The name a service type goes by in diagnostics.
template <typename T>
std::string service_path();

class ServiceContainer : public std::enable_shared_from_this<ServiceContainer> {
    struct Private {};

  public:
    // A new container with an empty registry and these process arguments (program path first).
    static std::shared_ptr<ServiceContainer> create(std::vector<std::string> args);

    // Use create(); the container must live behind a shared handle.
    ServiceContainer(Private, std::vector<std::string> args);

    // Stores service under T, releasing (after the lock) any service stored there before.
    template <typename T>
    void register_service(std::shared_ptr<T> service) {
        store(typeid(T), std::static_pointer_cast<void>(std::move(service)));
    }

    // Releases every service. The services hold the container, so a registry is never
    // freed otherwise: for a process that builds many of them (a fuzz target).
    void release_all();

    // The service registered under T; stops the process when there is none.
    template <typename T>
    std::shared_ptr<T> get(SourceLocation where = SourceLocation::current()) const {
        std::shared_ptr<void> found = lookup(typeid(T));
        if (!found)
            missing(service_path<T>(), where);
        return std::static_pointer_cast<T>(std::move(found));
    }

    // True when a service is registered under T.
    template <typename T>
    bool contains() const {
        return registry_.contains(typeid(T));
    }

    // Builds a T from this container's handle, registers it, runs its start-up hook
    // (which may look up any service, the new T included) and returns it.
    template <StartupService T>
    std::shared_ptr<T> register_with_startup() {
        auto service = std::make_shared<T>(shared_from_this());
        register_service<T>(service);
        service->startup();
        return service;
    }

    // The value of the name=value option given on the command line, or nothing.
    std::optional<std::string> get_option_value(std::string_view name) const;

    // Every process argument in order, the program's path first.
    const std::vector<std::string>& args() const { return args_; }

  private:
    void store(std::type_index key, std::shared_ptr<void> service);
    std::shared_ptr<void> lookup(std::type_index key) const;
    [[noreturn]] static void missing(const std::string& path, SourceLocation where);

    const std::vector<std::string> args_;
    ConcurrentMap<std::type_index, std::shared_ptr<void>> registry_;
};

namespace detail {
// The demangled C++ name of a type.
std::string type_name(const std::type_info& type);
}  // namespace detail

template <typename T>
std::string service_path() {
    if constexpr (requires { std::string_view{T::kServicePath}; }) {
        return std::string{T::kServicePath};
    } else {
        return detail::type_name(typeid(T));
    }
}

}  // namespace quillfen
