/*
 * Drives a menu with a simulated finger and checks which callbacks run and which buttons are
 * selected. The fixture puts two buttons on a running scene, and each callback adds its button's
 * name to pressed, so both the number and the order of activations can be compared. The item
 * chosen when the finger goes down stays the only candidate until that touch ends.
 */
#include "UiFixture.h"
#include "engine/finger.h"
#include "engine/nodes/Scene.h"
#include "ui/MenuButton.h"
#include "ui/VantorelMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Point;

// Two buttons side by side in a menu on the stage, recording what they are told.
class VantorelMenuTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        addFrame("btn.png", 100, 40, {250, 200, 80}, {120, 60, 20});
        a = button("A");
        b = button("B");
        // The menu has to pass over the null between the buttons: the tests need both A and B to
        // answer touches.
        menu = VantorelMenu::menuWithItems({a, nullptr, b});
        // The menu sits at the window's centre (160, 240): A covers x 50..150, B 170..270, y 220..260.
        a->setPosition(-60, 0);
        b->setPosition(60, 0);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(menu);
        engine::Director::shared()->runWithScene(scene);
        step();
    }

    MenuButton* button(const std::string& name)
    {
        // The callback captures the name by value, since it runs after this parameter has gone.
        return MenuButton::itemFromNormalImage("btn.png", "", {name, name}, kTagMenuTypeNormal,
                                               [this, name](engine::MenuItem*) { pressed.push_back(name); });
    }

    static constexpr Point onA{100, 240};
    static constexpr Point onB{220, 240};
    // x 160 lies in the gap between A's right edge at 150 and B's left edge at 170.
    static constexpr Point between{160, 240};

    MenuButton* a = nullptr;
    MenuButton* b = nullptr;
    VantorelMenu* menu = nullptr;
    std::vector<std::string> pressed;
    test_finger::Finger finger;
};

TEST_F(VantorelMenuTest, APressThatSlidesToAnotherButtonActivatesNothingAndLeavesItUnselected)
{
    finger.down(onA);
    EXPECT_TRUE(a->isSelected());
    finger.move(onB);
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected()) << "the selection never passes to another item";
    finger.up(onB);
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());

    // The menu waits for the next touch, which works as usual.
    finger.down(onB);
    finger.up(onB);
    EXPECT_EQ(pressed, std::vector<std::string>{"B"});
}

TEST_F(VantorelMenuTest, APressThatSlidesOffAndBackIsStillAccepted)
{
    finger.down(onA);
    finger.move(between);
    EXPECT_FALSE(a->isSelected());
    finger.move(onA);
    EXPECT_TRUE(a->isSelected());
    finger.up(onA);
    EXPECT_EQ(pressed, std::vector<std::string>{"A"});
    EXPECT_FALSE(a->isSelected());
}

TEST_F(VantorelMenuTest, APressLiftedOffEveryButtonOrCancelledActivatesNothing)
{
    finger.down(onA);
    finger.up(between);
    finger.down(onB);
    // The finger is still over B here, so only the cancel keeps B from being activated.
    finger.cancel();
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(b->isSelected());
}

TEST_F(VantorelMenuTest, HiddenButEnabledItemsTakeTouchesAndDisabledOnesDoNot)
{
    // Hit testing goes by the enabled flag and not by visibility.
    a->setVisible(false);
    b->setEnabled(false);
    finger.down(onA);
    finger.up(onA);
    finger.down(onB);
    finger.up(onB);
    EXPECT_EQ(pressed, std::vector<std::string>{"A"});
}

TEST_F(VantorelMenuTest, TheFirstItemInChildOrderWinsWhereItemsOverlap)
{
    b->setPosition(-20, 0);  // B now covers x 90..190, over A's right part
    // x 120 lies inside both A (50..150) and B (90..190), so child order decides.
    finger.down(Point(120, 240));
    finger.up(Point(120, 240));
    EXPECT_EQ(pressed, std::vector<std::string>{"A"});
}
