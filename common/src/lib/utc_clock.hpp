// utc_clock: the wall clock as the protocol's time fields carry it.
//
//   utc_millis()  milliseconds since the Unix epoch, UTC
#pragma once

#include <chrono>   // the system clock
#include <cstdint>  // the count

namespace quillfen {

// Milliseconds since the Unix epoch, UTC (the pings' and the turns' time base).
inline std::int64_t utc_millis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace quillfen
