#pragma once

namespace soak {

// The process's resident memory (VmRSS of /proc/self/status) in kilobytes; -1 when it cannot be read.
long residentKilobytes();

}  // namespace soak
