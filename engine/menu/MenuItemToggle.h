#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace engine {

// A menu item that shows one of its sub-items, chosen by the selected index. A press moves the
// index on by one, wrapping to the first, and then runs the toggle's callback, which so reads
// the new index. Selection, enabling, colour and opacity pass on to the sub-items; their own
// callbacks are not used.
class MenuItemToggle : public MenuItem {
public:
    // Null (logged) without sub-items; null entries are skipped.
    static MenuItemToggle* create(std::initializer_list<MenuItem*> items, Callback callback = {});
    template <class T, class U, class Sender>
    static MenuItemToggle* create(T* target, void (U::*selector)(Sender*), std::initializer_list<MenuItem*> items)
    {
        return create(items, bind(target, selector));
    }
    bool initWithItems(const std::vector<MenuItem*>& items, Callback callback);

    bool carriesColor() const override { return true; }

    // Shows the sub-item at the index; an index out of range is logged and ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<RefPtr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
};

}  // namespace engine
