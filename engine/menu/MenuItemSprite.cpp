/*
 * Keeps up to three image nodes as children and shows one by toggling their visibility. Each
 * change of image, selection or enabled state ends in updateImagesVisibility, which works out the
 * shown image afresh from the flags and slots. The state methods therefore call the base class
 * first, so the flags are current when they are read.
 */
#include "engine/menu/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    auto* item = new MenuItemSprite();
    return createAutoreleased(item, item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!normal) {
        log("MenuItemSprite: no normal image");
        return false;
    }
    if (!initWithCallback(std::move(callback)))
        return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    if (slot.get() == image)
        return;
    // This also stops one node from filling two slots, since after the first it has this item as
    // its parent. The same node set again in its own slot has already returned above.
    if (image && image->getParent()) {
        log("MenuItemSprite: the image is already shown elsewhere");
        return;
    }
    // The slot's reference keeps the old image alive through the removal, so it is overwritten
    // only afterwards.
    if (slot)
        removeChild(slot.get(), true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image, 0);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image);
    // Removing the normal image leaves the content size, and so the touch area, as it was.
    if (normal_)
        setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selected_, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabled_, image);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // Disabled wins over selected: a pressed item that is disabled shows the disabled image, or
    // the normal one if there is none, never the selected one.
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image)
            image->setVisible(image == shown);
}

}  // namespace engine
