#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace action_testing {

// An object whose member functions run a test's lambda, to be called from CallFunc and
// CallFuncN; it counts its destruction.
class Hook : public engine::Ref {
public:
    static Hook* create(std::function<void()> body, int* destroyed = nullptr)
    {
        auto* hook = new Hook(std::move(body), destroyed);
        return engine::createAutoreleased(hook, true);
    }
    void fire() { body_(); }
    void fireWith(engine::Node* sender)
    {
        lastSender = sender;
        body_();
    }

    engine::Node* lastSender = nullptr;

private:
    Hook(std::function<void()> body, int* destroyed) : body_(std::move(body)), destroyed_(destroyed) {}
    ~Hook() override
    {
        if (destroyed_)
            ++*destroyed_;
    }

    std::function<void()> body_;
    int* destroyed_;
};

// A node that counts its destruction.
class CountedNode : public engine::Node {
public:
    static CountedNode* create(int* destroyed)
    {
        auto* node = new CountedNode(destroyed);
        return engine::createAutoreleased(node, node->init());
    }

private:
    explicit CountedNode(int* destroyed) : destroyed_(destroyed) {}
    ~CountedNode() override { ++*destroyed_; }

    int* destroyed_;
};

// A node on the stage and the action manager stepped by hand. `stepNumber` counts the steps
// since the test began, so callbacks can note when they ran.
class ActionFixture : public testing_support::EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        EngineFixture::SetUp();
        node = engine::Node::create();
        node->onEnter();
    }

    void TearDown() override
    {
        manager()->removeAllActions();
        node = nullptr;
        EngineFixture::TearDown();
    }

    static engine::ActionManager* manager() { return engine::Director::shared()->getActionManager(); }

    void run(int steps, float dt = kFrame)
    {
        for (int i = 0; i < steps; ++i) {
            ++stepNumber;
            manager()->update(dt);
        }
    }

    // A hook that notes its name and the step it ran in.
    Hook* note(const std::string& name)
    {
        return Hook::create([this, name] { journal.push_back(name + "@" + std::to_string(stepNumber)); });
    }
    engine::CallFunc* call(const std::string& name) { return engine::CallFunc::create(note(name), &Hook::fire); }

    engine::RefPtr<engine::Node> node;
    int stepNumber = 0;
    std::vector<std::string> journal;
};

}  // namespace action_testing
