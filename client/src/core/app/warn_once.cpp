/*
 * Decides under one mutex whether a name is new, so of several threads asking about it at once,
 * one at most gets true.
 */
#include "core/app/warn_once.hpp"

#include "lib/log.hpp"  // the note at the limit

namespace quillfen {

bool WarnOnce::first(std::string_view name) {
    const std::lock_guard lock(mutex_);
    if (seen_.contains(std::string(name)))
        return false;
    if (seen_.size() >= kWarnOnceLimit) {
        if (!full_)
            log::warn(target_, "More than {} unknown names: further ones are not reported", kWarnOnceLimit);
        // Stays set, so the note is logged once.
        full_ = true;
        return false;
    }
    seen_.emplace(name);
    return true;
}

}  // namespace quillfen
