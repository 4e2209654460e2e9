/*
 * Checks which cells a TableView asks its data source for, where it puts them and which one a tap
 * reaches. Rows is data source and delegate at once and records the indices requested, the cells
 * it had to create and the indices touched. The tests move the table by offset or with a simulated
 * finger and compare these records with the cells found in its container. The offset places the
 * content's lower edge, so the top of the list shows at the most negative offset.
 */
#include "engine/nodes/Scene.h"
#include "engine/scroll/TableView.h"
#include "finger.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace engine;
using test_finger::Finger;

namespace {

// Cells of 40 points (the first one 60 when asked), reused whenever the table has one to give.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, unsigned idx) override
    {
        return Size(200, idx == 0 && tallFirst ? 60.0f : 40.0f);
    }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            EXPECT_EQ(cell->getIdx(), TableViewCell::kNoIndex);
            EXPECT_EQ(cell->getParent(), nullptr);
        } else {
            cell = TableViewCell::create();
            made.insert(cell);
        }
        // The size is set on a reused cell too, since it may come back for another index: one that
        // was 60 points high as row 0 can return as a row of 40.
        cell->removeAllChildren();
        cell->setContentSize(tableCellSizeForIndex(table, idx));
        asked.push_back(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    unsigned count = 20;
    bool tallFirst = false;
    std::set<TableViewCell*> made;
    std::vector<unsigned> asked;
    std::vector<unsigned> touched;
};

// The indices of the cells in the table, in increasing order.
std::vector<unsigned> shownIndices(TableView* table)
{
    std::vector<unsigned> indices;
    // The cast holds only while the container has nothing but cells as children.
    for (const auto& child : table->getContainer()->getChildren())
        indices.push_back(static_cast<TableViewCell*>(child.get())->getIdx());
    std::sort(indices.begin(), indices.end());
    return indices;
}

}  // namespace

// A vertical table of 200x100 points at (60, 100), on the stage.
class TableViewTest : public testing_support::EngineFixture {
protected:
    // The view covers x 60 to 260 and y 100 to 200, so this is its centre.
    static constexpr Point kInView{160, 150};

    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::shared()->runWithScene(scene);
        step();
    }

    TableView* makeTable()
    {
        table = TableView::create(&rows, Size(200, 100));
        table->setDelegate(&rows);
        table->setPosition(60, 100);
        scene->addChild(table);
        return table;
    }

    Scene* scene = nullptr;
    TableView* table = nullptr;
    Rows rows;
    Finger finger;
};

TEST_F(TableViewTest, FillsFromTheTopDownWithOnlyTheCellsInView)
{
    makeTable();
    EXPECT_EQ(table->getContentSize(), Size(200, 800));
    // Twenty cells of 40 make 800 points, and 100 - 800 = -700 brings the content's top to the
    // view's top. Cell 2 spans 80 to 120 points from there: it is cut off at 100 but still counts
    // as in view.
    EXPECT_EQ(table->getContentOffset(), Point(0, -700));
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(rows.asked, (std::vector<unsigned>{0, 1, 2}));
    // Cell 0 lies at the top of the content, the others below it.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 760));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Point(0, 680));
    // The cell's top edge is at 760 + 40 = 800 in the content; the offset of -700 and the table's
    // y of 100 bring it to 200, the view's top edge.
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, 40}), Point(60, 200));
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
}

TEST_F(TableViewTest, CellsLeavingTheViewAreReusedForThoseComingIn)
{
    makeTable();
    size_t mostShown = 0;
    // Steps of 7 land exactly on 0 and do not divide 40, so the view's edges cut the cells at
    // varying heights.
    for (float y = -700; y <= 0; y += 7) {
        table->setContentOffset({0, y});
        step();
        // The view shows the content from 700 + y to 800 + y points below its top edge.
        float fromTop = 700 + y;
        // Both comparisons are strict, so a cell that only touches an edge is not expected. At y =
        // -420 the view spans 280 to 380: cell 6 ends at 280 and is left out, which gives 7, 8 and
        // 9.
        std::vector<unsigned> expected;
        for (unsigned i = 0; i < 20; ++i)
            if (i * 40.0f < fromTop + 100 && (i + 1) * 40.0f > fromTop)
                expected.push_back(i);
        ASSERT_EQ(shownIndices(table), expected) << "offset " << y;
        mostShown = std::max(mostShown, expected.size());
    }
    // No more cells are made than are shown at once. A view of 100 points meets at most four cells
    // of 40, as at 35 to 135, where cells 0 to 3 show.
    EXPECT_EQ(rows.made.size(), mostShown);
    EXPECT_LE(rows.made.size(), 4u);
}

TEST_F(TableViewTest, CellSizesMayDifferAndEitherFillOrderHolds)
{
    rows.tallFirst = true;
    rows.count = 3;
    makeTable();
    EXPECT_EQ(table->getContentSize(), Size(200, 140));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 80));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Point(0, 40));
    // The view shows the upper 100 of 140 points, from 40 to 140 in the content; cell 2 fills 0 to
    // 40 and only touches that range.
    EXPECT_EQ(table->cellAtIndex(2), nullptr);

    table->setVerticalFillOrder(TableViewFillOrder::BottomUp);
    // The view now covers 0 to 100 of the content. Cell 0 takes 60 points and cell 1 the next 40,
    // so cell 2 starts at the very edge and stays out.
    table->setContentOffset({0, 0});
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 0));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Point(0, 60));
    EXPECT_EQ(table->cellAtIndex(2), nullptr);
}

TEST_F(TableViewTest, ATapTouchesTheCellUnderTheFingerAndADragDoesNot)
{
    makeTable();
    // 50 points below the view's top edge: the second cell.
    finger.down(kInView);
    finger.up(kInView);
    EXPECT_EQ(rows.touched, std::vector<unsigned>{1});

    // The second press travels 30 points before it lifts, so the list must still hold just the
    // index from the tap.
    finger.down(kInView);
    for (int i = 1; i <= 5; ++i) {
        finger.move(kInView + Point(0, 6.0f * i));
        step();
    }
    finger.up(kInView + Point(0, 30));
    EXPECT_EQ(rows.touched, std::vector<unsigned>{1});
}

TEST_F(TableViewTest, ATapOnGlidingCellsStopsThemWithoutTouchingOne)
{
    makeTable();
    finger.down(kInView);
    for (int i = 1; i <= 4; ++i) {
        finger.move(kInView + Point(0, 20.0f * i));
        step();
    }
    finger.up(kInView + Point(0, 80));
    step(3);
    // The rest proves nothing unless the cells still glide three steps after the release.
    ASSERT_TRUE(table->isScrolling());
    finger.down(kInView);
    // Read between press and lift: the press alone has to stop the glide, and the later comparison
    // shows that lifting does not start it again.
    Point stopped = table->getContentOffset();
    finger.up(kInView);
    step(3);
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_EQ(table->getContentOffset(), stopped);
    EXPECT_FALSE(table->isScrolling());
}

TEST_F(TableViewTest, ReloadAsksAgainAndKeepsTheTopInPlace)
{
    makeTable();
    table->setContentOffset({0, -600});  // cell 2 at the top
    rows.asked.clear();
    rows.count = 10;
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(200, 400));
    // The view's top was 700 - 600 = 100 points below the content's top and stays there: 100 - 400
    // + 100 = -200.
    EXPECT_EQ(table->getContentOffset(), Point(0, -200));
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{2, 3, 4}));
    EXPECT_EQ(rows.asked, (std::vector<unsigned>{2, 3, 4}));
    EXPECT_EQ(rows.made.size(), 3u);

    // Fewer cells than the view holds: they rest at the top of the view.
    rows.count = 2;
    table->reloadData();
    // Two cells make 80 points, so the content is raised by 100 - 80 = 20 to meet the view's top.
    EXPECT_EQ(table->getContentOffset(), Point(0, 20));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, 40}), Point(60, 200));

    rows.count = 0;
    table->reloadData();
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, ASingleCellSizeServesEveryIndex)
{
    struct Uniform : TableViewDataSource {
        unsigned numberOfCellsInTableView(TableView*) override { return 5; }
        Size cellSizeForTable(TableView*) override { return Size(200, 30); }
        TableViewCell* tableCellAtIndex(TableView*, unsigned) override { return TableViewCell::create(); }
    } uniform;
    TableView* uniformTable = TableView::create(&uniform, Size(200, 100));
    EXPECT_EQ(uniformTable->getContentSize(), Size(200, 150));
    // The view reaches 100 points down and the fourth cell spans 90 to 120, so four of the five
    // cells are there.
    EXPECT_EQ(uniformTable->getContainer()->getChildrenCount(), 4u);
}

TEST_F(TableViewTest, AGridFillsRowsOfColumnsAndATapTouchesOnlyTheCellUnderTheFinger)
{
    rows.count = 9;
    // Two columns of 200-point cells with 30 points between them; rows of 40 points.
    table = TableView::create(nullptr, Size(430, 100));
    // Without a data source no cell can be asked for yet, so the columns are in force before the
    // first layout.
    table->setColumns(2, 30);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->setPosition(0, 100);
    scene->addChild(table);
    table->reloadData();
    EXPECT_EQ(table->getColumns(), 2u);
    // Nine cells in two columns need five rows, 5 * 40 = 200, and the width is 2 * 200 + 30 = 430.
    EXPECT_EQ(table->getContentSize(), Size(430, 200));
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 160));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Point(230, 160));
    EXPECT_EQ(table->cellAtIndex(4)->getPosition(), Point(0, 80));

    struct Tap {
        Point at;
        std::vector<unsigned> touched;
    };
    // The view spans (0, 100)-(430, 200): rows 0 to 2 from its top.
    for (const Tap& tap : {Tap{{100, 180}, {0}}, Tap{{330, 180}, {1}}, Tap{{215, 180}, {}}, Tap{{330, 110}, {5}}}) {
        // x = 215 falls in the gap between 200 and 230 and touches nothing. y = 110 is 90 points
        // below the top edge, in row 2, whose right cell is 5.
        rows.touched.clear();
        finger.down(tap.at);
        finger.up(tap.at);
        EXPECT_EQ(rows.touched, tap.touched) << tap.at.x << ", " << tap.at.y;
    }

    // At the bottom the last row holds one cell: the right column shows nothing there.
    table->setContentOffset({0, 0});
    EXPECT_EQ(shownIndices(table), (std::vector<unsigned>{4, 5, 6, 7, 8}));
    EXPECT_EQ(table->cellAtIndex(8)->getPosition(), Point(0, 0));
    rows.touched.clear();
    // This is the place cell 9 would take, ten points above the bottom of the right column.
    finger.down({330, 110});
    finger.up({330, 110});
    EXPECT_TRUE(rows.touched.empty());
}
