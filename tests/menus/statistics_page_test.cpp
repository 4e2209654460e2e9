/*
 * Opens the statistics page from the options page and checks the figures shown there, the keeping
 * of achievements and the text formats. Figures are planted through SQL, `globals()` and
 * SocialCenter, then read back as the texts of rows found by tag in the page's column. Lookups
 * pass a missing node on as null until it becomes a placeholder text or an impossible share, so a
 * missing row fails a check and does not crash. The achievement test leaves the menus out and
 * launches an empty scene several times, to see what lasts from one launch to the next.
 */
#include "MenusFixture.h"

#include "app/LocalAchievements.h"
#include "engine/finger.h"
#include "engine/label/LabelTTF.h"
#include "host/SocialCenter.h"
#include "menus/MenuPages.h"
#include "menus/OptionsMenu.h"
#include "menus/StatisticsContent.h"
#include "menus/StatisticsMenu.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace menus_testing {
namespace {

// The statistics page as a player reaches it: the options page, then a tap.
class StatisticsPage : public MenusFixture {
protected:
    // Leaves the options page fully slid in, because the taps that follow aim at where its rows
    // are at that moment.
    void openOptions()
    {
        openMenus(kOptionsMenuPage);
        advance(MenuLayer::kSlideDuration);
        options = dynamic_cast<OptionsMenu*>(page(kOptionsMenuPage));
        ASSERT_NE(options, nullptr);
    }
    // A finger down and up on the centre of the node, then long enough for both slides.
    void tap(engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const engine::Size& size = node->getContentSize();
        engine::Point centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
        test_finger::Finger finger;
        finger.down(centre);
        finger.up(centre);
        // One slide for the page that leaves and one for the page that comes; the extra 0.1 keeps
        // rounding of the time steps from ending the wait just short.
        advance(2 * MenuLayer::kSlideDuration + 0.1f);
    }
    // Asks for the page at every call and gives null when it is not a StatisticsMenu, which row()
    // then passes on.
    StatisticsMenu* statistics() const { return dynamic_cast<StatisticsMenu*>(page(kStatisticsMenuPage)); }
    engine::Node* row(int tag) const
    {
        engine::Node* column = statistics() ? statistics()->getColumn() : nullptr;
        return column ? column->getChildByTag(tag) : nullptr;
    }
    static std::string textOf(const engine::Node* row, int tag)
    {
        auto* label = dynamic_cast<const engine::LabelTTF*>(row ? row->getChildByTag(tag) : nullptr);
        return label ? label->getString() : "<none>";
    }
    // How much of its track the pack's bar fills.
    float barShare(unsigned mode, unsigned pack) const
    {
        // The tag holds mode and pack in one number: mode 1, pack 2 is kPackRowTag + 12. This
        // stays unique as long as pack numbers are below 10.
        engine::Node* packRow = row(StatisticsContent::kPackRowTag + static_cast<int>(10 * mode + pack));
        engine::Node* track = packRow ? packRow->getChildByTag(StatisticsContent::kBarTag) : nullptr;
        engine::Node* fill = packRow ? packRow->getChildByTag(StatisticsContent::kBarFillTag) : nullptr;
        // Expected shares lie between 0 and 1, so -1 cannot pass for one of them. The width test
        // also prevents a division by zero.
        if (!track || !fill || track->getContentSize().width <= 0)
            return -1;
        return fill->getContentSize().width / track->getContentSize().width;
    }

    OptionsMenu* options = nullptr;
};

TEST_F(StatisticsPage, TheOptionsRowOpensThePacksTotalsAndAchievements)
{
    // Times are stored in milliseconds and the page adds both modes: 3600000 + 125000 = 3725000
    // ms, or 3725 s, which the totals show as 1:02:05.
    usersSql("UPDATE statistics SET value=4321 WHERE name='moves.count';"
             "UPDATE statistics SET value=3600000 WHERE name='relax.total.time';"
             "UPDATE statistics SET value=125000 WHERE name='challenge.total.time';"
             "UPDATE profiles SET hintpoint=12");
    openOptions();
    // Half of the Advanced pack (150 puzzles) in Challenge, at three stars; one Relax solve.
    for (unsigned p = 0; p < 75; ++p)
        globals()->setMovesForPuzzle(p, 2, 1, static_cast<int>(globals()->minimumMovesForPuzzle(p, 2)));
    // Gives mode 0, pack 0 a single solved puzzle, which appears as "1/500 solved".
    globals()->setMovesForPuzzle(3, 0, 0, 40);
    // Set after the menus were opened, so the page has to take its figures when it is shown and
    // not when the menus are built.
    globals()->getStatistics()->setValue(3, "hints.count");
    SocialCenter::updateAchievement("com.vantorel.tarnix.fast_thinking", 100.0, true);
    SocialCenter::updateAchievement("com.vantorel.tarnix.novice", 50.0, true);

    tap(options->getRow(OptionsMenu::kStatisticsRow));
    // Stops the test here if the tap led elsewhere, since statistics() would be null in the next
    // line.
    ASSERT_EQ(shownPage(), kStatisticsMenuPage);
    EXPECT_EQ(statistics()->getNavigationBar()->getTitle(), "Statistics");

    struct PackCase {
        unsigned mode;
        unsigned pack;
        const char* line;
        float share;
    };
    // Mode 1 lines add stars, three to a puzzle: 75 solved at three stars make 225 of 150 * 3 =
    // 450, and the bar is 75 / 150 = 0.5 full. Mode 0 lines show no stars.
    const PackCase packs[] = {
        {0, 0, "1/500 solved", 1.0f / 500},
        {0, 2, "0/150 solved", 0},
        {1, 2, "75/150 solved   225/450 stars", 0.5f},
        {1, 3, "0/50 solved   0/150 stars", 0},
    };
    for (const PackCase& c : packs) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", pack " << c.pack);
        engine::Node* packRow = row(StatisticsContent::kPackRowTag + static_cast<int>(10 * c.mode + c.pack));
        EXPECT_EQ(textOf(packRow, StatisticsContent::kNameTag), globals()->packName(c.pack).text);
        EXPECT_EQ(textOf(packRow, StatisticsContent::kValueTag), c.line);
        EXPECT_NEAR(barShare(c.mode, c.pack), c.share, 0.01f);
    }

    const char* totals[][2] = {{"Moves", "4321"}, {"Time played", "1:02:05"}, {"Hints used", "3"}, {"Hint points", "12"}};
    // The order of the table matters, since n is also the offset of the row's tag.
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(totals[n][0]);
        EXPECT_EQ(textOf(row(StatisticsContent::kTotalRowTag + n), StatisticsContent::kNameTag), totals[n][0]);
        EXPECT_EQ(textOf(row(StatisticsContent::kTotalRowTag + n), StatisticsContent::kValueTag), totals[n][1]);
    }

    // Fast Thinking is third in the list, Novice (only half reported) fourth.
    std::string today = StatisticsContent::formatDate(static_cast<int64_t>(std::time(nullptr)));
    EXPECT_EQ(textOf(row(StatisticsContent::kAchievementRowTag + 2), StatisticsContent::kNameTag), "Fast Thinking");
    EXPECT_EQ(textOf(row(StatisticsContent::kAchievementRowTag + 2), StatisticsContent::kValueTag), today);
    EXPECT_EQ(textOf(row(StatisticsContent::kAchievementRowTag + 3), StatisticsContent::kValueTag), "Not yet");

    engine::Director::shared()->getKeypadDispatcher().dispatchBackClicked();
    advance(2 * MenuLayer::kSlideDuration + 0.1f);
    EXPECT_EQ(shownPage(), kOptionsMenuPage);
}

// An achievement keeps the moment it was first reached, across launches, and a reset of the
// statistics leaves it.
TEST_F(StatisticsPage, AchievementsAreKeptWithTheirFirstDate)
{
    // An empty scene is enough here: the launch sets up the globals, and no page is needed.
    launch([] { return engine::Scene::create(); });
    ASSERT_NE(globals()->getAchievements(), nullptr);
    // A moment well in the past, so that a later report which replaced it with the current time
    // would be noticed.
    usersSql("INSERT INTO achievements VALUES('com.vantorel.tarnix.first_time', 1700000000)");
    engine::Director::shared()->reset();
    launch([] { return engine::Scene::create(); });
    SocialCenter::updateAchievement("com.vantorel.tarnix.first_time", 100.0, true);
    SocialCenter::updateAchievement("com.vantorel.tarnix.puzzle_master", 100.0, true);
    // Comes after both reports, so the next launch shows whether the reset touched the stored
    // achievements.
    globals()->resetStatistics();
    engine::Director::shared()->reset();

    launch([] { return engine::Scene::create(); });
    LocalAchievements* kept = globals()->getAchievements();
    ASSERT_NE(kept, nullptr);
    // An empty optional compares unequal to a number, so a lost achievement fails here without a
    // separate has_value check.
    EXPECT_EQ(kept->reachedAt("com.vantorel.tarnix.first_time"), 1700000000) << "the first date stays";
    ASSERT_TRUE(kept->reachedAt("com.vantorel.tarnix.puzzle_master").has_value());
    // The moment is taken while the test runs, so it cannot be known exactly; up to 60 seconds may
    // lie between the report and this line.
    EXPECT_LE(std::time(nullptr) - *kept->reachedAt("com.vantorel.tarnix.puzzle_master"), 60);
    EXPECT_EQ(kept->reachedCount(), 2u);
    // Counts the stored rows as well as those in memory: first_time was inserted and then reported
    // again, yet it must fill one row.
    EXPECT_EQ(usersRow("SELECT COUNT(*) FROM achievements"), "2");
}

// The reset question offers the statistics: that answer opens them and resets nothing.
TEST_F(StatisticsPage, TheResetQuestionLeadsToTheStatisticsWithoutResetting)
{
    openOptions();
    globals()->setMovesForPuzzle(3, 1, 0, 17);
    // This tap opens an alert and no page; the wait inside tap does no harm, as the question stays
    // until it is answered.
    tap(options->getRow(OptionsMenu::kResetRow));
    ASSERT_FALSE(host.alerts.empty());
    EXPECT_EQ(host.alerts.back().buttons.back(), "See Statistics");
    answerAlert(OptionsMenu::kResetSeeStatisticsButton);
    advance(2 * MenuLayer::kSlideDuration + 0.1f);
    EXPECT_EQ(shownPage(), kStatisticsMenuPage);
    EXPECT_EQ(globals()->movesForPuzzle(3, 1, 0), 17);
    EXPECT_EQ(host.alerts.size(), 1u) << "no done alert";
    // Offset 1 is mode 0, pack 1, where the record set above counts as one solved puzzle; it is a
    // second sign that nothing was erased.
    EXPECT_EQ(textOf(row(StatisticsContent::kPackRowTag + 1), StatisticsContent::kValueTag), "1/300 solved");
    EXPECT_EQ(options->getOpenAlerts(), 0);
}

// The formatters are static, so no menus are opened. Parts of a second are cut off (59999 ms is
// 0:59), hours go on past a day (90061 s is 25:01:01) and a negative time reads as zero.
TEST(StatisticsFormats, DurationsAndDates)
{
    const std::pair<double, const char*> durations[] = {
        {0, "0:00"}, {59999, "0:59"}, {61000, "1:01"}, {3599000, "59:59"}, {3600000, "1:00:00"},
        {90061000, "25:01:01"}, {-5, "0:00"}};
    for (const auto& [ms, shown] : durations)
        EXPECT_EQ(StatisticsContent::formatDuration(ms), shown) << ms;
    // std::tm counts years from 1900 and months from 0, so 11 is December. mktime reads the fields
    // as local time, and tm_isdst = -1 lets it find out whether summer time applies. Noon keeps
    // the date clear of midnight.
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 25;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    EXPECT_EQ(StatisticsContent::formatDate(static_cast<int64_t>(std::mktime(&noon))), "2026-12-25");
}

}  // namespace
}  // namespace menus_testing
