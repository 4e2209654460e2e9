/*
 * Builds the panel and its title at creation but places them only on entering a parent, because
 * the size they are centred in is not known before then.
 */
#include "game/dialogs/WaitingDialog.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "game/dialogs/DialogParts.h"
#include "theme/CurrentTheme.h"

namespace {

constexpr const char* kFont = "DroidSans-Bold.ttf";
constexpr float kFontSize = 9;

}  // namespace

WaitingDialog* WaitingDialog::dialogWithMessage(const char* message)
{
    auto* dialog = new WaitingDialog();
    return engine::createAutoreleased(dialog, dialog->initWithMessage(message));
}

bool WaitingDialog::initWithMessage(const char* message)
{
    // The message is tested first, so the label is not created from a null pointer.
    if (!message || !Layer::init())
        return false;
    engine::Sprite* panel = dialog_parts::picture("waiting_alert.png");
    addChild(panel, 0, kPanelTag);
    engine::LabelTTF* title = engine::LabelTTF::create(message, kFont, kFontSize);
    panel->addChild(title, 0, kTitleTag);
    return true;
}

void WaitingDialog::onEnter()
{
    Layer::onEnter();
    // Comes before the placement below, which reads the copied size; without a parent the layer
    // keeps its own.
    if (getParent())
        setContentSize(getParent()->getContentSize());
    engine::Sprite* panel = getPanel();
    if (!panel)
        return;
    const engine::Size& size = getContentSize();
    panel->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Styled after the default centring, so that a position from the theme wins.
    styleNode(panel, kPage, "dlg");
    if (engine::LabelTTF* title = getTitle()) {
        // The title is placed in the panel's own coordinates: a panel of 120 by 40 puts it at 60,
        // 20.
        const engine::Size& art = panel->getContentSize();
        title->setPosition(art.width * 0.5f, art.height * 0.5f);
        styleNode(title, kPage, "title");
    }
}

engine::Sprite* WaitingDialog::getPanel() const
{
    return dynamic_cast<engine::Sprite*>(getChildByTag(kPanelTag));
}

engine::LabelTTF* WaitingDialog::getTitle() const
{
    engine::Node* panel = getChildByTag(kPanelTag);
    return panel ? dynamic_cast<engine::LabelTTF*>(panel->getChildByTag(kTitleTag)) : nullptr;
}
