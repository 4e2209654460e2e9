#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

class ThemeManager;

// The application's theme manager; null before the launch has made it.
ThemeManager* currentTheme();
// Makes the application's theme manager for `theme` between "Starting initializeThemeManager()..."
// and "Done initializeThemeManager()", replacing any earlier one; a failure leaves none after
// "initializeThemeManager Failed !!!!!!!!!".
void initializeThemeManager(int theme);
// The theme id of the configuration; 0 without a configuration.
int configuredThemeId();
// Styles the node with (page, element) of the current theme; nothing without a theme manager or a node.
void styleNode(engine::Node* node, const std::string& page, const std::string& element);
