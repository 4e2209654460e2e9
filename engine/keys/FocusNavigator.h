#pragma once

#include "engine/base/RefPtr.h"
#include "engine/keys/FocusRing.h"
#include "engine/keys/KeyPress.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <vector>

namespace engine {

class MenuItem;
class Node;
class ScrollView;
class TableView;

// The keyboard's focus on the pages: a ring round one of the things a finger could press, moved by
// the arrow keys (to the nearest one that way) and Tab / Shift+Tab (in reading order), pressed by
// Return or Space. What can take the focus: the enabled items of enabled menus that take touches,
// and the cells in sight of a table; all of them visible and on the window. An arrow that finds
// nothing further on in a table scrolls the table by a cell (by a row of cells in a grid). Page Up
// and Page Down scroll the view that holds the focus, or else the largest one on screen; the wheel
// scrolls the view under it. All of it within the running scene.
class FocusNavigator {
public:
    // Above everything a scene draws but the host's own overlays.
    static constexpr int kRingZOrder = 1 << 19;
    // Points a notch of the wheel scrolls.
    static constexpr float kWheelStep = 40;
    // The share of a view a page key scrolls.
    static constexpr float kPageShare = 0.9f;

    FocusNavigator();
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // Whether the press was used.
    bool keyPressed(const KeyPress& press);
    bool scrollWheel(Point location, float steps);

    // No focus (the pointer took over); the ring hides.
    void clear();
    // The node with the focus, or null.
    Node* getFocused() const;
    FocusRing* getRing() const { return ring_.get(); }
    void setRingColor(Color3B color);

private:
    struct Candidate {
        Node* node = nullptr;
        MenuItem* item = nullptr;
        TableView* table = nullptr;
        unsigned cellIndex = 0;
        Rect box;
    };

    static void collect(Node* node, const Rect& window, std::vector<Candidate>& out);
    std::vector<Candidate> candidates() const;
    // The candidate holding the focus, or -1.
    int focusedIn(const std::vector<Candidate>& list) const;
    void focus(const Candidate& candidate);
    bool move(const KeyPress& press);
    bool moveInTable(const Candidate& from, Point direction);
    bool press();
    bool scrollPage(int pages);

    RefPtr<FocusRing> ring_;
    RefPtr<TableView> focusedTable_;
    unsigned focusedCell_ = 0;
};

}  // namespace engine
