#pragma once
#include <memory>

namespace kvo {

// A shared object created the first time it is used and kept until released; after a release the
// next use creates a fresh one. Constant-initialised, so it is safe to use from any static context.
template <class T>
class FirstUse {
public:
    constexpr FirstUse() = default;
    FirstUse(const FirstUse&) = delete;
    FirstUse& operator=(const FirstUse&) = delete;

    T& get()
    {
        if (!object_)
            object_ = std::make_unique<T>();
        return *object_;
    }
    T& operator*() { return get(); }
    T* operator->() { return &get(); }

    bool exists() const { return object_ != nullptr; }
    void release() { object_.reset(); }

private:
    std::unique_ptr<T> object_;
};

} // namespace kvo
