#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

// One finger. Locations in view are frame pixels from the top-left; getLocation() gives design
// points from the bottom-left, as the node tree uses them.
class Touch : public Ref {
public:
    static Touch* create(int id);

    int getId() const { return id_; }
    void setTouchInfo(Point locationInView);
    Point getLocationInView() const { return location_; }
    Point getPreviousLocationInView() const { return previous_; }
    Point getLocation() const;
    Point getPreviousLocation() const;
    Point getDelta() const { return getLocation() - getPreviousLocation(); }

private:
    explicit Touch(int id) : id_(id) {}

    int id_;
    Point location_;
    Point previous_;
    bool started_ = false;
};

}  // namespace engine
