/*
 * Gives the browser tests a way to change theme values, open a page, reach a cell by its index and
 * tell which picture a sprite shows. overrideThemeValues builds a resource folder out of links
 * plus one rewritten property list and makes it the resource root, so it must run before
 * openBrowser. cellAt leaves the table scrolled to wherever the cell was found, which later reads
 * of the table will see.
 */
#pragma once

#include "MenusFixture.h"

#include "engine/scroll/TableView.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace menus_testing {

// The launched game of MenusFixture with the browsers at hand, on resources whose theme 0 may
// state page values of its own.
class BrowserFixture : public MenusFixture {
protected:
    struct PageValue {
        std::string page;
        std::string key;
        // None takes the key out of the page.
        std::optional<std::string> value;
    };

    // Before the launch: theme 0 reads the page values as given, everything else as built.
    void overrideThemeValues(const std::vector<PageValue>& values)
    {
        namespace fs = std::filesystem;
        const fs::path built = TARNIX_BINARY_DIR "/assets";
        // Whole entries are linked, but "properties" is left out: a link there would lead into the
        // built assets, and its one changed file could not be replaced separately.
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().filename() != "properties")
                fs::create_symlink(entry.path(), resources_.file(entry.path().filename().string()));
        // Folders are made for real and files linked. The iterator yields a folder before its
        // contents, so the parent exists when a link is made.
        for (const auto& entry : fs::recursive_directory_iterator(built / "properties")) {
            fs::path inside = fs::relative(entry.path(), built / "properties");
            fs::path target = resources_.file("properties/" + inside.string());
            if (entry.is_directory())
                fs::create_directories(target);
            else if (inside != "en/properties-0.plist")
                fs::create_symlink(entry.path(), target);
        }
        std::ifstream in(built / "properties/en/properties-0.plist");
        std::stringstream text;
        text << in.rdbuf();
        std::string plist = text.str();
        for (const PageValue& v : values) {
            // The first <key>KEY</key><string>...</string> after the page's own key.
            size_t page = plist.find("<key>" + v.page + "</key>");
            ASSERT_NE(page, std::string::npos) << "no page " << v.page;
            std::string key = "<key>" + v.key + "</key>";
            size_t start = plist.find(key, page);
            // A failed search hands npos on to the next step, so checking the end alone covers a
            // missing key, opening tag or closing tag.
            size_t value = start == std::string::npos ? start : plist.find("<string>", start + key.size());
            size_t end = value == std::string::npos ? value : plist.find("</string>", value);
            ASSERT_NE(end, std::string::npos) << v.page << " has no " << v.key;
            end += std::string("</string>").size();
            // Without a value the key goes together with its string, which keeps the remaining
            // keys and values paired.
            plist.replace(start, end - start, v.value ? key + "<string>" + *v.value + "</string>" : "");
        }
        resources_.write("properties/en/properties-0.plist", plist);
        engine::FileUtils::shared().setResourceRoot(resources_.path());
    }

    // The shown page, once it has slid in.
    template <class Page>
    Page* openBrowser(unsigned index)
    {
        openMenus(index);
        advance(MenuLayer::kSlideDuration);
        return dynamic_cast<Page*>(page(index));
    }

    // The cell of the index, scrolled into view.
    static engine::TableViewCell* cellAt(engine::TableView* table, unsigned idx)
    {
        // The search starts at the first rows and moves on by one view height at a time. With a
        // minimum of -900, a maximum of 0 and a view 400 high, it tries -900, -500, -100 and 0,
        // then gives null.
        table->setContentOffset(table->minContainerOffset());
        for (engine::TableViewCell* cell = table->cellAtIndex(idx); !cell; cell = table->cellAtIndex(idx)) {
            engine::Point offset = table->getContentOffset();
            if (offset.y >= table->maxContainerOffset().y)
                return nullptr;
            table->setContentOffset({offset.x, std::min(offset.y + table->getViewSize().height, 0.0f)});
        }
        return table->cellAtIndex(idx);
    }

    // False also for a null node, a node that is not a sprite, or a frame the cache does not
    // return.
    static bool shows(const engine::Node* node, const std::string& frameName)
    {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
        return sprite && frame && sprite->isFrameDisplayed(frame);
    }

private:
    // GoogleTest makes a new fixture for each test, so the files written for one test are not
    // those of the next.
    TempDirectory resources_;
};

}  // namespace menus_testing
