#pragma once

#include "tools/verify/VerifyReport.h"

#include <string>

namespace tools {

// users.db is the database the game starts with (UsersDatabaseContent): exactly the tables
// config, profiles and statistics with their columns at the newest schema, the one config row,
// the one profile and a statistics row of value 0 for every statistic, each name once.
void checkUsersDatabase(const std::string& path, VerifyReport& report);

}  // namespace tools
