#pragma once

#include <span>

// Every achievement the game reports, in the order the statistics page lists them: its
// identifier and the localized name and description (string ids with English defaults).
struct AchievementInfo {
    const char* identifier;
    unsigned nameId;
    const char* name;
    unsigned descriptionId;
    const char* description;
};

std::span<const AchievementInfo> achievementList();
