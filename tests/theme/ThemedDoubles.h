#pragma once

#include "engine/label/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "theme/ThemedNode.h"

#include <string>
#include <vector>

// Stand-ins for the ui widgets, each doing what its widget does with the calls setNode makes.

// A 100 x 40 button in the manner of MenuButton with a drop-shadow caption: the shadow label
// 1 point left of and 1 point above the centre, then the caption label at the centre.
class CaptionButton : public engine::Node, public ThemedCaption {
public:
    static CaptionButton* create(const std::string& captionKey)
    {
        auto* button = new CaptionButton();
        button->captionKey_ = captionKey;
        return engine::createAutoreleased(button, button->init());
    }

    bool init() override
    {
        if (!Node::init())
            return false;
        setContentSize({100, 40});
        shadow = engine::Node::create();
        shadow->setPosition(49, 21);
        shadow->setColor({64, 64, 64});
        caption = engine::Node::create();
        caption->setPosition(50, 20);
        caption->setColor({119, 37, 41});
        addChild(shadow, 10);
        addChild(caption, 11);
        return true;
    }

    bool carriesColor() const override { return true; }
    // The caption takes the colour; the button's own colour stays as it is.
    void setColor(const engine::Color3B& color) override { caption->setColor(color); }

    void setFontOffset(const engine::Point& offset) override
    {
        for (engine::Node* child : {shadow, caption})
            child->setPosition(child->getPosition() + offset);
    }
    engine::Point getFontOffset() const override { return engine::Point(50, 20) - shadow->getPosition(); }
    void setFontScale(float scale) override
    {
        for (engine::Node* child : {shadow, caption})
            child->setScale(scale);
    }
    float getFontScale() const override { return shadow->getScale(); }
    std::string getCaptionKey() const override { return captionKey_; }

    engine::Node* shadow = nullptr;
    engine::Node* caption = nullptr;

private:
    CaptionButton() = default;
    std::string captionKey_;
};

// A letter animation in the manner of TextAnimationObject: a plain node with two colours.
class LetterAnimation : public engine::Node, public ThemedTextAnimation {
public:
    static LetterAnimation* create()
    {
        auto* animation = new LetterAnimation();
        return engine::createAutoreleased(animation, animation->init());
    }
    void setTextColor(const engine::Color3B& color) override { textColor = color; }
    void setTextAnimationColor(const engine::Color3B& color) override { animationColor = color; }

    engine::Color3B textColor{1, 1, 1};
    engine::Color3B animationColor{1, 1, 1};

private:
    LetterAnimation() = default;
};

// A label that records the outlines asked of it, in the manner of StrokeLabelTTF.
class OutlinedLabel : public engine::LabelTTF, public ThemedStroke {
public:
    struct Outline {
        engine::Color3B color;
        float size;
        bool additive;
    };

    static OutlinedLabel* create(const std::string& text)
    {
        auto* label = new OutlinedLabel();
        return engine::createAutoreleased(label, label->initWithString(text, "Marker Felt", 16, {},
                                                                       engine::TextAlignment::Center,
                                                                       engine::VerticalTextAlignment::Top));
    }
    void enableStroke(const engine::Color3B& color, float size, bool, bool additive) override
    {
        outlines.push_back({color, size, additive});
    }

    std::vector<Outline> outlines;

private:
    OutlinedLabel() = default;
};

// A layer with a view size in the manner of ClippingLayer.
class ViewLayer : public engine::Layer, public ThemedViewSize {
public:
    static ViewLayer* create()
    {
        auto* layer = new ViewLayer();
        return engine::createAutoreleased(layer, layer->init());
    }
    void setViewSize(const engine::Size& size) override
    {
        viewSize = size;
        setContentSize(size);
    }

    engine::Size viewSize{-1, -1};

private:
    ViewLayer() = default;
};
