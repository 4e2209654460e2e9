#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

class ThemeManager;

// The application's theme manager; null before the launch has made it.
ThemeManager* currentTheme();
// Styles the node with (page, element) of the current theme; nothing without a theme manager or a node.
void styleNode(engine::Node* node, const std::string& page, const std::string& element);
