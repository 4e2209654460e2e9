/*
 * Makes labels that already carry their shadow when create returns them. Both create forms end in
 * initWithShadow; the short one passes an empty Size for the box.
 */
#include "ui/PombiLabelTTF.h"

PombiLabelTTF* PombiLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, engine::Size(), engine::TextAlignment::Center);
}

PombiLabelTTF* PombiLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                                     const engine::Size& dimensions, engine::TextAlignment alignment)
{
    auto* label = new PombiLabelTTF();
    return engine::createAutoreleased(label, label->initWithShadow(text, fontName, fontSize, dimensions, alignment));
}

bool PombiLabelTTF::initWithShadow(const std::string& text, const std::string& fontName, float fontSize,
                                   const engine::Size& dimensions, engine::TextAlignment alignment)
{
    if (!initWithString(text, fontName, fontSize, dimensions, alignment, engine::VerticalTextAlignment::Top))
        return false;
    // Reached only once the base label is initialised, since a failure above returns first. The
    // negative height moves the shadow down, as y grows upwards.
    enableShadow(engine::Size(0.5f, -0.5f), 0.25f, 0.25f, true);
    return true;
}
