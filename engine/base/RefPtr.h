/*
 * A smart pointer over the count inside the object: taking a raw pointer or copying retains,
 * destruction releases, and moving passes the reference on with the count unchanged.
 */
#pragma once

#include <utility>

namespace engine {

// Holds one reference to a Ref-derived object for as long as it points at it.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr_(object) { if (ptr_) ptr_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* object)
    {
        // Retaining first keeps the object alive when it is assigned to itself or is held only
        // through the old one. The old object is released last, so a destructor that looks at this
        // pointer already finds the new value.
        if (object) object->retain();
        T* old = std::exchange(ptr_, object);
        if (old) old->release();
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.ptr_; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(ptr_, std::exchange(other.ptr_, nullptr));
            if (old) old->release();
        }
        return *this;
    }

    void reset() { *this = nullptr; }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // The raw pointer carries no reference of its own.
    operator T*() const { return ptr_; }

private:
    T* ptr_ = nullptr;
};

}  // namespace engine
