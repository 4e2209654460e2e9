#pragma once

// What the theme engine knows of the widgets it styles. The widgets live in a layer above the
// theme engine, so ThemeManager::setNode reaches them through these small interfaces: a widget
// implements the one for its kind and setNode finds it with dynamic_cast. Each interface holds
// exactly the operations the styling uses.

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <string>

// The caption effect of a MenuButton, read from the theme attribute "menu-type"
// (ThemeManager::getMenuType).
enum kTagMenuType {
    kTagMenuTypeNormal = 10000,      // plain caption
    kTagMenuTypeStroke = 10001,      // thin outline
    kTagMenuTypeShadow = 10002,      // drop shadow
    kTagMenuTypeBlurStroke = 10003,  // wide soft outline
};

// A button with text captions (MenuButton). Its caption colour comes through the node's own
// setColor, which the button overrides to colour its caption label while its own colour stays
// white; the theme reads that own colour as the default.
class ThemedCaption {
public:
    // Moves every caption child by `offset` (added to each child's position).
    virtual void setFontOffset(const engine::Point& offset) = 0;
    // The button's centre minus the position of its first caption child; (0, 0) without captions.
    virtual engine::Point getFontOffset() const = 0;
    virtual void setFontScale(float scale) = 0;
    // The scale of the first caption child; 1 without captions.
    virtual float getFontScale() const = 0;
    // The untranslated text the caption was asked for by; empty for a button made without one.
    // The position file finds the button under it.
    virtual std::string getCaptionKey() const = 0;

protected:
    ~ThemedCaption() = default;
};

// A word shown letter by letter (TextAnimationObject).
class ThemedTextAnimation {
public:
    virtual void setTextColor(const engine::Color3B& color) = 0;
    virtual void setTextAnimationColor(const engine::Color3B& color) = 0;

protected:
    ~ThemedTextAnimation() = default;
};

// A text label that can draw an outline behind its text (StrokeLabelTTF). The label itself is an
// engine::LabelTTF, which the theme gives its drop shadow directly.
class ThemedStroke {
public:
    // Draws the outline in `color`, `size` points wide; `unused` has no effect; `additive`
    // switches the outline to additive blending.
    virtual void enableStroke(const engine::Color3B& color, float size, bool unused, bool additive) = 0;

protected:
    ~ThemedStroke() = default;
};

// A layer that draws its children only inside a view rectangle (ClippingLayer).
class ThemedViewSize {
public:
    virtual void setViewSize(const engine::Size& size) = 0;

protected:
    ~ThemedViewSize() = default;
};
