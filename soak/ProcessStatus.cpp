/*
 * Looks up one field of /proc/self/status, reading the file afresh on each call.
 */
#include "soak/ProcessStatus.h"

#include <fstream>
#include <sstream>
#include <string>

namespace soak {

long statusKilobytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon ends the name, so a field cannot match a longer name that merely begins with it.
    std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::istringstream fields(line.substr(prefix.size()));
        long kilobytes = -1;
        fields >> kilobytes;
        return fields ? kilobytes : -1;
    }
    return -1;
}

}  // namespace soak
