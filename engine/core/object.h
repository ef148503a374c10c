// Base of every engine object (scene objects and components) and the weak handle that
// refers to one. A handle reads empty once its object has been destroyed, including by a
// scene unload, so lists that may outlive their members hold handles, never raw pointers.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never reused.
    int GetInstanceID() const { return instanceId_; }
    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }
    // True from the Destroy call until the object is really gone at the end of the frame.
    bool isDestroying() const { return destroying_; }

    static Object* FromHandle(uint32_t slot, uint32_t generation);

private:
    friend class World;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int instanceId_ = 0;

protected:
    bool destroying_ = false;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            slot_ = object->handleSlot();
            generation_ = object->handleGeneration();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return slot_ ? static_cast<T*>(Object::FromHandle(slot_, generation_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    // Comparisons mean what they mean on pointers: h == other, h != this, h == nullptr.
    // Exact overloads, so that C++20's reversed candidates never make them ambiguous.
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& h, std::nullptr_t) { return h.get() == nullptr; }
    template <class U>
        requires std::is_convertible_v<U*, const T*> || std::is_convertible_v<T*, const U*>
    friend bool operator==(const Handle& h, U* p) {
        return static_cast<const void*>(h.get()) == static_cast<const void*>(p);
    }
    void reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace eng
