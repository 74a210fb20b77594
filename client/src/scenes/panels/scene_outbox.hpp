// scene_outbox: the one way the inventory and market screens reach the server: the
// outbox registered in the service container. Sends are synchronous and dropped while
// offline; a screen's local change is made whatever the outcome.
// Depends on: services/service_container, core/outbox.
#pragma once

#include "core/outbox.hpp"                 // the outbox
#include "services/service_container.hpp"  // where it is registered

namespace quillfen {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// The registered outbox; a missing one is the registry's fatal failure.
Outbox& scene_outbox(const ServiceContainer& services);

}  // namespace quillfen
