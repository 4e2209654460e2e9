#pragma once

#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"

namespace engine {

// A menu item drawn with one of three nodes, usually sprites: the normal image, the selected
// image while the finger is on it, and the disabled image while it is disabled. A missing
// selected or disabled image leaves the normal one showing. The item's content size is the
// normal image's; the images sit at its bottom-left corner, and the item's colour and opacity
// cascade to them and to every other child.
class MenuItemSprite : public MenuItem {
public:
    // Null (logged) without a normal image.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = {});
    template <class T, class U, class Sender>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target, void (U::*selector)(Sender*))
    {
        return create(normal, selected, disabled, bind(target, selector));
    }
    template <class T, class U, class Sender>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (U::*selector)(Sender*))
    {
        return create(normal, selected, nullptr, bind(target, selector));
    }
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    bool carriesColor() const override { return true; }

    // Each setter replaces the image it names; null removes it.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
