#pragma once

#include <cstdint>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// factories hand that reference to the autorelease pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    // Queues one release for the end of the current frame and returns this object.
    Ref* autorelease();
    uint32_t retainCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    uint32_t refCount_ = 1;
};

// Factory helper: runs init on a new object and either autoreleases it or deletes it.
template <class T>
T* createAutoreleased(T* object, bool ok)
{
    if (!ok) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
