#include "services/service_container.hpp"

#include <cstdlib>  // std::free of the demangled name

#include <cxxabi.h>  // abi::__cxa_demangle

#include "lib/expect.hpp"
#include "services/options.hpp"

namespace quillfen {

std::shared_ptr<ServiceContainer> ServiceContainer::create(std::vector<std::string> args) {
    return std::make_shared<ServiceContainer>(Private{}, std::move(args));
}

ServiceContainer::ServiceContainer(Private, std::vector<std::string> args) : args_(std::move(args)) {}

void ServiceContainer::store(std::type_index key, std::shared_ptr<void> service) {
    // The replaced service, if any, is released here, outside the shard lock: its
    // destructor may itself use the container.
    // (The temporary returned by insert is destroyed at the end of this statement.)
    (void)registry_.insert(key, std::move(service));
}

void ServiceContainer::release_all() {
    std::vector<std::type_index> keys;
    registry_.for_each(
        [&](const std::type_index& key, const std::shared_ptr<void>&) { keys.push_back(key); });
    // Each service is released outside the shard lock, as in store().
    for (const std::type_index& key : keys)
        (void)registry_.erase(key);
}

std::shared_ptr<void> ServiceContainer::lookup(std::type_index key) const {
    return registry_.find(key).value_or(nullptr);
}

void ServiceContainer::missing(const std::string& path, SourceLocation where) {
    fail_expectation(fmt::format("Service {} not found", path), where);
}

std::optional<std::string> ServiceContainer::get_option_value(std::string_view name) const {
    return find_option(args_, name);
}

namespace detail {

std::string type_name(const std::type_info& type) {
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    int status = 0;
    const std::unique_ptr<char, Free> demangled{abi::__cxa_demangle(type.name(), nullptr, nullptr, &status)};
    if (status != 0 || !demangled)
        return type.name();
    return demangled.get();
}

}  // namespace detail

}  // namespace quillfen
