/*
 * Builds the statistics as a single node of stacked panels: pack progress for both modes, totals
 * and achievements. build() creates one Column and passes it to the add functions in display
 * order; each opens a panel, adds a heading and rows, and closes the panel. Column places
 * everything downwards from zero, and finish() moves it up once the height is known. The figures
 * are read from AppGlobals during the build, so the node is a snapshot.
 */
#include "menus/StatisticsContent.h"

#include "app/AppGlobals.h"
#include "app/LocalAchievements.h"
#include "app/PuzzleProgress.h"
#include "engine/nodes/Layer.h"
#include "menus/AchievementList.h"
#include "menus/BrowserTable.h"
#include "menus/PackCell.h"
#include "menus/PageLook.h"
#include "ui/MenuButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr const char* kPage = StatisticsContent::kThemePage;
constexpr const char* kDetailFont = "DroidSans-Bold.ttf";
constexpr float kInset = 10;
constexpr float kSectionHeight = 30;
constexpr float kPackRowHeight = 46;
constexpr float kTotalRowHeight = 24;
constexpr float kAchievementRowHeight = 36;
constexpr float kBarHeight = 8;
constexpr float kPanelGap = 10;
constexpr uint8_t kPanelOpacity = 200;

// Stacks rows from the top down, in one column or in columns side by side; positions are made
// relative to the bottom of the tallest column at the end.
class Column {
public:
    // The gaps are taken off before the width is shared out: 610 wide with 2 columns and a gap of
    // 10 gives columns of 300 at a pitch of 310. A count of 0 is treated as one column.
    Column(float width, unsigned columns, float gap)
        : node_(engine::Node::create()),
          width_(columns > 1 ? (width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns) : width),
          pitch_(width_ + gap)
    {
    }

    // The anchor is the bottom-left corner, so the height is added to the depth before the row is
    // placed: a first row of 30 goes from depth 10 to 40 and sits at y = -40. Its z order of 1
    // keeps it above the panel.
    engine::Node* row(float height, int tag)
    {
        engine::Node* row = engine::Node::create();
        row->setAnchorPoint({0, 0});
        row->setContentSize({width_, height});
        depth_ += height;
        row->setPosition(left_, -depth_);
        node_->addChild(row, 1, tag);
        return row;
    }
    void startPanel() { panelTop_ = depth_; }
    // The background comes after its rows because its height is known only now; z order 0 still
    // puts it behind them. Rows of 30, 46 and 46 starting at depth 10 end at 132, so the panel is
    // 122 high at y = -132 and the next one starts at 142. The gap is added even if no panel could
    // be made.
    void endPanel()
    {
        engine::LayerColor* panel =
            engine::LayerColor::create(engine::Color4B(255, 255, 255, kPanelOpacity), width_, depth_ - panelTop_);
        if (panel) {
            panel->setPosition(left_, -depth_);
            node_->addChild(panel, 0);
            styleNode(panel, kPage, "panel");
        }
        depth_ += kPanelGap;
    }
    // The next panels go to the top of the next column.
    void nextColumn()
    {
        // The finished column's depth has to be saved before the restart, or finish() would lose
        // it when that column is the taller one.
        deepest_ = std::max(deepest_, depth_);
        left_ += pitch_;
        depth_ = kPanelGap;
    }
    engine::Node* finish()
    {
        // Each depth ends with the gap after its last panel, which is taken off here. Columns of
        // depth 300 and 200 give a height of 290, and a row at y = -40 moves to 250. Call this
        // once: a second call would shift the children again.
        float height = std::max(0.0f, std::max(deepest_, depth_) - kPanelGap);
        for (const auto& child : node_->getChildren())
            child->setPosition(child->getPositionX(), child->getPositionY() + height);
        node_->setContentSize({left_ + width_, height});
        return node_;
    }
    float width() const { return width_; }

private:
    engine::Node* node_;
    float width_;
    float pitch_;
    float left_ = 0;
    // The first panel keeps the same gap from the top as the panels keep from each other.
    float depth_ = kPanelGap;
    float deepest_ = 0;
    float panelTop_ = 0;
};

std::string text(unsigned id, const char* english)
{
    return AppGlobals::sharedAppGlobals()->getLocalizeString(id, english).text;
}

// A label at `at` in the row, anchored at its left (or right) middle, in the element's look.
void addText(engine::Node* row, const std::string& label, const std::string& font, float size, engine::Point at,
             bool rightAligned, const char* element, int tag)
{
    if (PombiLabelTTF* made = addCellLabel(row, label, font, size, at, kPage, element, tag))
        made->setAnchorPoint({rightAligned ? 1.0f : 0.0f, 0.5f});
}

void addSection(Column& column, const std::string& title)
{
    engine::Node* row = column.row(kSectionHeight, 0);
    addText(row, title, MenuButton::captionFontName(), 16, {kInset, kSectionHeight / 2}, false, "section", StatisticsContent::kNameTag);
}

// Draws the fill over a track at the same place. The share is clamped so the fill cannot outgrow
// the track, and its width is rounded to a whole number: a third of 283 becomes 94.
void addBar(engine::Node* row, float width, float share)
{
    engine::LayerColor* track = engine::LayerColor::create(engine::Color4B(230, 210, 220, 255), width, kBarHeight);
    if (!track)
        return;
    track->setPosition(kInset, 9);
    row->addChild(track, 0, StatisticsContent::kBarTag);
    styleNode(track, kPage, "bar-track");
    engine::LayerColor* fill = engine::LayerColor::create(engine::Color4B(238, 73, 168, 255),
                                                          std::round(width * std::clamp(share, 0.0f, 1.0f)), kBarHeight);
    if (!fill)
        return;
    fill->setPosition(kInset, 9);
    row->addChild(fill, 1, StatisticsContent::kBarFillTag);
    styleNode(fill, kPage, "bar");
}

void addPacks(Column& column, unsigned mode)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    column.startPanel();
    addSection(column, mode == 0 ? text(62, "Relax Mode") : text(51, "Challenge Mode"));
    for (unsigned pack = 0; pack < globals->numberOfPacks(); ++pack) {
        // Each mode has its own block of ten tags: pack 3 gets base + 3 in mode 0 and base + 13 in
        // mode 1. The blocks stay apart for up to ten packs.
        engine::Node* row = column.row(kPackRowHeight, StatisticsContent::kPackRowTag + static_cast<int>(10 * mode + pack));
        PuzzleProgress progress = PuzzleProgress::ofPack(globals->packs(), pack, mode);
        addText(row, globals->packName(pack).text, MenuButton::captionFontName(), 14, {kInset, 31}, false, "text",
                StatisticsContent::kNameTag);
        addText(row, PackCell::progressLine(progress, mode != 0), kDetailFont, 11, {column.width() - kInset, 31}, true,
                "detail", StatisticsContent::kValueTag);
        // A pack without puzzles gets an empty bar instead of a division by zero.
        float share = progress.total ? static_cast<float>(progress.solved) / static_cast<float>(progress.total) : 0;
        addBar(row, column.width() - 2 * kInset, share);
    }
    column.endPanel();
}

void addTotals(Column& column)
{
    AppGlobals* globals = AppGlobals::sharedAppGlobals();
    Statistics* statistics = globals->getStatistics();
    // Without a statistics object each value reads as 0, so the rows still appear.
    auto value = [statistics](const char* name) { return statistics ? statistics->valueForStat(name) : 0.0; };
    // Negative values become 0 and fractions are cut off: 12.9 is shown as 12.
    auto whole = [](double number) { return std::to_string(static_cast<long long>(std::max(0.0, number))); };
    PlayerProfile* profile = globals->currentProfile();
    // The order here is the order on screen and also sets the tags, which count up from
    // kTotalRowTag.
    const std::pair<std::string, std::string> rows[] = {
        {text(35, "Moves"), whole(value("moves.count"))},
        {text(256, "Time played"),
         StatisticsContent::formatDuration(value("relax.total.time") + value("challenge.total.time"))},
        {text(257, "Hints used"), whole(value("hints.count"))},
        {text(258, "Hint points"), whole(profile ? profile->getHintPoint() : 0)},
    };
    column.startPanel();
    addSection(column, text(259, "Totals"));
    int n = 0;
    for (const auto& [name, shown] : rows) {
        engine::Node* row = column.row(kTotalRowHeight, StatisticsContent::kTotalRowTag + n++);
        addText(row, name, kDetailFont, 12, {kInset, kTotalRowHeight / 2}, false, "text", StatisticsContent::kNameTag);
        addText(row, shown, kDetailFont, 12, {column.width() - kInset, kTotalRowHeight / 2}, true, "text",
                StatisticsContent::kValueTag);
    }
    column.endPanel();
}

void addAchievements(Column& column)
{
    LocalAchievements* kept = AppGlobals::sharedAppGlobals()->getAchievements();
    std::span<const AchievementInfo> all = achievementList();
    unsigned reached = 0;
    // Counted in a pass of its own because the heading with the total is added before the rows.
    // Without an achievements object the count is 0 and all rows below take the locked look.
    for (const AchievementInfo& info : all)
        reached += kept && kept->reachedAt(info.identifier) ? 1 : 0;
    column.startPanel();
    addSection(column, text(253, "Achievements") + "  " + std::to_string(reached) + "/" + std::to_string(all.size()));
    int n = 0;
    for (const AchievementInfo& info : all) {
        engine::Node* row = column.row(kAchievementRowHeight, StatisticsContent::kAchievementRowTag + n++);
        // An empty value decides three things for the row: the locked look for name and
        // description, and "Not yet" in place of the date.
        std::optional<int64_t> at = kept ? kept->reachedAt(info.identifier) : std::nullopt;
        const char* look = at ? "text" : "locked";
        addText(row, text(info.nameId, info.name), MenuButton::captionFontName(), 13, {kInset, 24}, false, look,
                StatisticsContent::kNameTag);
        addText(row, text(info.descriptionId, info.description), kDetailFont, 10, {kInset, 9}, false,
                at ? "detail" : "locked", StatisticsContent::kDetailTag);
        addText(row, at ? StatisticsContent::formatDate(*at) : text(254, "Not yet"), kDetailFont, 11,
                {column.width() - kInset, 24}, true, look, StatisticsContent::kValueTag);
    }
    column.endPanel();
}

}  // namespace

engine::Node* StatisticsContent::build(float width, unsigned columns)
{
    Column column(width, columns, kColumnGap);
    addPacks(column, 0);
    addPacks(column, 1);
    addTotals(column);
    // With one column the achievements go below the totals; any larger count moves them to the top
    // of the second column.
    if (columns > 1)
        column.nextColumn();
    addAchievements(column);
    return column.finish();
}

// Takes milliseconds, drops the part below a second and counts negative input as 0. Hours appear
// from 3600 seconds on: 3725000 gives 1:02:05, while 125999 gives 2:05.
std::string StatisticsContent::formatDuration(double milliseconds)
{
    auto seconds = static_cast<long long>(std::max(0.0, milliseconds) / 1000);
    char shown[32];
    if (seconds >= 3600)
        std::snprintf(shown, sizeof shown, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(shown, sizeof shown, "%lld:%02lld", seconds / 60, seconds % 60);
    return shown;
}

// Takes seconds since the epoch and gives the day in the device's local time zone, so the same
// moment can show different dates in different zones. If the conversion fails, the text stays
// empty.
std::string StatisticsContent::formatDate(int64_t seconds)
{
    auto moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    char shown[16] = "";
    if (localtime_r(&moment, &local))
        std::strftime(shown, sizeof shown, "%Y-%m-%d", &local);
    return shown;
}
