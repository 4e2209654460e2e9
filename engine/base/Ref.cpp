/*
 * Counts an object's references, with autorelease leaving one release to the shared pool.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(refCount_ > 0);
    ++refCount_;
}

void Ref::release()
{
    assert(refCount_ > 0);
    // Releasing at count 1 destroys the object, so touch no member afterwards.
    if (--refCount_ == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

}  // namespace engine
