/*
 * Scans the kernel's status text for the VmRSS line and parses the number after its label.
 */
#include "bench/soak/ResidentMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace soak {

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching backwards from position 0 matches only at the line's start.
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        std::istringstream fields(line.substr(6));
        long kilobytes = -1;
        fields >> kilobytes;
        return fields ? kilobytes : -1;
    }
    return -1;
}

}  // namespace soak
