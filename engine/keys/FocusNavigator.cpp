/*
 * Moves a keyboard focus over the running scene and turns keys into presses and scrolling. Nothing
 * is cached between keys: each move or press walks the node tree again for candidates, finds the
 * focused one among them and acts on it. The focus itself lives in the ring's target, plus a table
 * and cell index when it is on a table cell. All boxes are compared in world coordinates with y
 * pointing up.
 */
#include "engine/keys/FocusNavigator.h"

#include "engine/director/Director.h"
#include "engine/math/AffineTransform.h"
#include "engine/menu/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/scroll/TableView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Rect worldBox(const Node* node)
{
    return transformedBounds(node->nodeToWorldTransform(), node->getContentSize());
}

Point centre(const Rect& box)
{
    return {box.midX(), box.midY()};
}

Rect visibleWindow()
{
    Director* director = Director::shared();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

bool takesTouches(const Menu* menu)
{
    return menu && menu->isEnabled() && menu->isTouchEnabled();
}

// Rows of this height read as one line for Tab.
constexpr float kReadingRow = 12;

// Rounding to whole rows keeps slightly uneven items on one line: centres at y 98 and 92 both
// round to row 8 and are ordered by x. Comparing rounded values, rather than testing whether two
// centres are close, keeps the order consistent for the sort. The higher row comes first since y
// points up.
bool readsBefore(const Rect& a, const Rect& b)
{
    float rowA = std::round(a.midY() / kReadingRow), rowB = std::round(b.midY() / kReadingRow);
    if (rowA != rowB)
        return rowA > rowB;
    return a.midX() < b.midX();
}

Point directionOf(Key key)
{
    switch (key) {
    case Key::Left: return {-1, 0};
    case Key::Right: return {1, 0};
    case Key::Up: return {0, 1};
    case Key::Down: return {0, -1};
    default: return {};
    }
}

// A hidden node hides its whole subtree. A view that takes no touches is left out, but views
// inside it are still found. Parents are listed before their descendants, which scrollWheel()
// relies on.
void collectScrollViews(Node* node, std::vector<ScrollView*>& out)
{
    if (!node->isVisible())
        return;
    if (auto* view = dynamic_cast<ScrollView*>(node); view && view->isTouchEnabled())
        out.push_back(view);
    for (const RefPtr<Node>& child : node->getChildren())
        collectScrollViews(child.get(), out);
}

ScrollView* enclosingScrollView(Node* node)
{
    for (Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n))
            return view;
    return nullptr;
}

}  // namespace

FocusNavigator::FocusNavigator() = default;
FocusNavigator::~FocusNavigator() = default;

std::vector<FocusNavigator::Candidate> FocusNavigator::candidates() const
{
    std::vector<Candidate> list;
    if (Node* root = Director::shared()->getRunningScene())
        collect(root, visibleWindow(), list);
    return list;
}

// Items and tables end the descent: nothing inside a menu item or a table cell becomes a candidate
// of its own. An item counts only when its direct parent is a menu that takes touches.
void FocusNavigator::collect(Node* node, const Rect& window, std::vector<Candidate>& out)
{
    if (!node->isVisible())
        return;
    if (auto* item = dynamic_cast<MenuItem*>(node)) {
        Rect box = worldBox(item);
        if (item->isEnabled() && takesTouches(dynamic_cast<Menu*>(item->getParent())) && box.intersects(window))
            out.push_back({item, item, nullptr, 0, box});
        return;
    }
    if (auto* table = dynamic_cast<TableView*>(node)) {
        if (!table->isTouchEnabled())
            return;
        Rect view = table->getViewRect();
        for (const RefPtr<Node>& child : table->getContainer()->getChildren()) {
            auto* cell = dynamic_cast<TableViewCell*>(child.get());
            // A cell without an index stands for no row, so it cannot be focused.
            if (!cell || !cell->isVisible() || cell->getIdx() == TableViewCell::kNoIndex)
                continue;
            Rect box = worldBox(cell).intersection(view);
            // The centre of the whole cell must be in view, not just a sliver: a cell 60 high with
            // 20 showing at the edge is skipped. The stored box is the clipped part, so distances
            // are measured from what can be seen.
            if (box.size.width > 0 && box.size.height > 0 && view.containsPoint(centre(worldBox(cell))))
                out.push_back({cell, nullptr, table, cell->getIdx(), box});
        }
        return;
    }
    for (const RefPtr<Node>& child : node->getChildren())
        collect(child.get(), window, out);
}

int FocusNavigator::focusedIn(const std::vector<Candidate>& list) const
{
    Node* focused = getFocused();
    if (!focused)
        return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const Candidate& c = list[i];
        // A table cell is matched by table and index rather than by node, so the focus stays with
        // the row even if another node comes to show it.
        if (focusedTable_ ? (c.table == focusedTable_.get() && c.cellIndex == focusedCell_) : c.node == focused)
            return static_cast<int>(i);
    }
    return -1;
}

Node* FocusNavigator::getFocused() const
{
    if (!ring_ || !ring_->getTarget())
        return nullptr;
    // The cell is looked up afresh on each call; when the table has no running cell for that
    // index, the focus counts as lost and the next arrow or Tab starts over.
    if (focusedTable_) {
        TableViewCell* cell = focusedTable_->cellAtIndex(focusedCell_);
        return cell && cell->isRunning() ? cell : nullptr;
    }
    return ring_->getTarget()->isRunning() ? ring_->getTarget() : nullptr;
}

void FocusNavigator::clear()
{
    // The cell index may stay as it is, because it is read only while a table is set.
    focusedTable_.reset();
    if (ring_) {
        ring_->setTarget(nullptr);
        ring_->removeFromParent();
    }
}

void FocusNavigator::setRingColor(Color3B color)
{
    if (!ring_)
        ring_ = FocusRing::create();
    ring_->setColor(color);
}

void FocusNavigator::focus(const Candidate& candidate)
{
    if (!ring_)
        ring_ = FocusRing::create();
    Scene* scene = Director::shared()->getRunningScene();
    // After a scene change the ring moves to the new scene. This comes before setTarget(), which
    // places the ring at once and hides it if it has no parent.
    if (scene && ring_->getParent() != scene) {
        ring_->removeFromParent();
        scene->addChild(ring_.get(), kRingZOrder);
    }
    focusedTable_ = candidate.table;
    focusedCell_ = candidate.cellIndex;
    ring_->setTarget(candidate.node);
}

bool FocusNavigator::keyPressed(const KeyPress& press)
{
    switch (press.key) {
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
    case Key::Tab: return move(press);
    case Key::Return:
    // A held key is swallowed while something has the focus, but activates it only once.
    case Key::Space: return press.repeat ? getFocused() != nullptr : this->press();
    case Key::PageUp: return scrollPage(-1);
    case Key::PageDown: return scrollPage(1);
    default: return false;
    }
}

bool FocusNavigator::move(const KeyPress& press)
{
    std::vector<Candidate> list = candidates();
    if (list.empty())
        return false;
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate& a, const Candidate& b) { return readsBefore(a.box, b.box); });
    int current = focusedIn(list);
    // With no focus yet, or a lost one, the key only places the ring: at the last candidate for
    // Shift+Tab, at the first for any other.
    if (current < 0) {
        focus(press.key == Key::Tab && press.shift ? list.back() : list.front());
        return true;
    }
    if (press.key == Key::Tab) {
        int step = press.shift ? -1 : 1;
        int count = static_cast<int>(list.size());
        // Adding the count keeps the remainder from going negative: with 5 candidates, stepping
        // back from 0 gives (0 - 1 + 5) % 5 = 4.
        focus(list[static_cast<size_t>((current + step + count) % count)]);
        return true;
    }
    const Point direction = directionOf(press.key);
    const Candidate from = list[static_cast<size_t>(current)];
    const Point origin = centre(from.box);
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : list) {
        Point delta = centre(c.box) - origin;
        float along = delta.x * direction.x + delta.y * direction.y;
        // Drops the focused candidate itself and whatever lies beside or behind it.
        if (along < 1)
            continue;
        float across = std::fabs(delta.x * direction.y - delta.y * direction.x);
        // Sideways distance weighs double, so arrows favour what is straight ahead. Going right,
        // an offset of (100, 30) scores 100 + 2 * 30 = 160 and beats (170, 0), while (100, 40)
        // scores 180 and loses.
        float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (best) {
        focus(*best);
        return true;
    }
    // At the edge the press is used all the same: it must not reach anything behind the focus.
    moveInTable(from, direction);
    return true;
}

bool FocusNavigator::moveInTable(const Candidate& from, Point direction)
{
    if (!from.table)
        return false;
    const bool vertical = from.table->getDirection() != ScrollViewDirection::Horizontal;
    // Positive means towards higher indices: Down in a vertical table, Right in a horizontal one.
    // An arrow across the table's direction gives 0 and does nothing.
    float along = vertical ? -direction.y : direction.x;
    if (along == 0)
        return false;
    unsigned count = from.table->getDataSource() ? from.table->getDataSource()->numberOfCellsInTableView(from.table) : 0;
    // A step is a row of cells: the cell in the same column of the next row, or the last cell when
    // the next row is a shorter last one.
    unsigned columns = from.table->getColumns();
    // Rounds up so that a partly filled last row counts: 10 cells in 4 columns make 3 rows. Down
    // from cell 7 aims at 11 and is held to 9, the last cell. An empty table has 0 rows, so the
    // test below returns before count - 1 could wrap.
    unsigned row = from.cellIndex / columns, rows = (count + columns - 1) / columns;
    if ((along < 0 && row == 0) || (along > 0 && row + 1 >= rows))
        return false;
    unsigned next = along > 0 ? std::min(from.cellIndex + columns, count - 1) : from.cellIndex - columns;
    Rect box = from.box;
    from.table->scrollBy(along * (vertical ? box.size.height : box.size.width));
    // The target cell may exist only once the table has scrolled, hence the lookup after
    // scrollBy(). If it is still absent, the focus stays where it was.
    if (!from.table->cellAtIndex(next))
        return false;
    Candidate target = from;
    target.node = from.table->cellAtIndex(next);
    target.cellIndex = next;
    focus(target);
    return true;
}

bool FocusNavigator::press()
{
    std::vector<Candidate> list = candidates();
    int current = focusedIn(list);
    if (current < 0)
        return false;
    const Candidate& c = list[static_cast<size_t>(current)];
    if (c.item) {
        // Holds a reference during the call, since the action may remove the item or the table
        // from the scene.
        RefPtr<MenuItem> item = c.item;
        item->activate();
    } else if (c.table) {
        RefPtr<TableView> table = c.table;
        table->pressCell(table->cellAtIndex(c.cellIndex));
    }
    return true;
}

bool FocusNavigator::scrollPage(int pages)
{
    ScrollView* view = enclosingScrollView(getFocused());
    if (!view) {
        std::vector<ScrollView*> views;
        if (Node* root = Director::shared()->getRunningScene())
            collectScrollViews(root, views);
        // Starting at 0 with a strict comparison skips views of no area and keeps the first of
        // equal ones.
        float largest = 0;
        for (ScrollView* v : views) {
            Rect box = v->getViewRect();
            if (box.size.width * box.size.height > largest) {
                largest = box.size.width * box.size.height;
                view = v;
            }
        }
    }
    if (!view)
        return false;
    const bool vertical = view->getDirection() != ScrollViewDirection::Horizontal;
    const Size size = view->getViewSize();
    // Less than a full view, so some of the old content stays in sight: a view 400 high moves by
    // 360.
    view->scrollBy(pages * kPageShare * (vertical ? size.height : size.width));
    return true;
}

bool FocusNavigator::scrollWheel(Point location, float steps)
{
    std::vector<ScrollView*> views;
    if (Node* root = Director::shared()->getRunningScene())
        collectScrollViews(root, views);
    // Backwards, so a view nested in another is tried before the one that holds it.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->getViewRect().containsPoint(location)) {
            (*it)->scrollBy(steps * kWheelStep);
            return true;
        }
    return false;
}

}  // namespace engine
