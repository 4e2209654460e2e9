/*
 * A gesture call converts a design point to UI coordinates, writes it into one engine touch and
 * hands that touch to a dispatcher phase chosen by member pointer. The last point is kept, so a
 * cancel is delivered where the finger last was.
 */
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"

namespace test_finger {

// One finger on the screen, placed in design points, delivered through the director's dispatcher.
class Finger {
public:
    explicit Finger(int id = 1) : touch_(engine::Touch::create(id)) {}

    void down(engine::Point at) { deliver(at, &engine::TouchDispatcher::touchesBegan); }
    void move(engine::Point to) { deliver(to, &engine::TouchDispatcher::touchesMoved); }
    void up(engine::Point at) { deliver(at, &engine::TouchDispatcher::touchesEnded); }
    void cancel() { deliver(last_, &engine::TouchDispatcher::touchesCancelled); }
    engine::Touch* touch() const { return touch_.get(); }

private:
    using Phase = void (engine::TouchDispatcher::*)(const std::vector<engine::Touch*>&);
    void deliver(engine::Point at, Phase phase)
    {
        engine::Director* director = engine::Director::shared();
        last_ = at;
        // The place is set before the dispatch, so listeners read the new one.
        touch_->setTouchInfo(director->convertToUI(at));
        (director->getTouchDispatcher().*phase)({touch_.get()});
    }

    engine::RefPtr<engine::Touch> touch_;
    engine::Point last_;
};

}  // namespace test_finger
