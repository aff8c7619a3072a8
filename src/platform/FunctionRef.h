#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kvo {

template <class Signature>
class FunctionRef;

// A callable passed down a call without owning it: a pointer to the caller's callable and a thunk
// that calls it. Nothing is copied or allocated, unlike std::function, whose small buffer a lambda
// with a few captures outgrows. The callable must outlive the reference: take one as a parameter,
// never keep one past the call (a lambda written in the call lives to the end of its statement).
template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef>
                 && std::is_invocable_r_v<R, std::remove_reference_t<F>&, Args...>)
    FunctionRef(F&& callable) noexcept
    {
        using T = std::remove_cvref_t<F>;
        if constexpr (std::is_function_v<T>) {
            target_.function = reinterpret_cast<void (*)()>(&callable);
            call_ = &callFunction<T*>;
        } else if constexpr (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>) {
            target_.function = reinterpret_cast<void (*)()>(callable);
            call_ = &callFunction<T>;
        } else {
            target_.object = const_cast<void*>(static_cast<const void*>(std::addressof(callable)));
            call_ = &callObject<std::remove_reference_t<F>>;
        }
    }

    R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

private:
    union Target {
        void* object;
        void (*function)();
    };

    template <class F>
    static R callObject(Target target, Args... args)
    {
        return call(*static_cast<F*>(target.object), std::forward<Args>(args)...);
    }

    template <class P>
    static R callFunction(Target target, Args... args)
    {
        return call(reinterpret_cast<P>(target.function), std::forward<Args>(args)...);
    }

    template <class F>
    static R call(F&& callable, Args... args)
    {
        if constexpr (std::is_void_v<R>)
            std::invoke(std::forward<F>(callable), std::forward<Args>(args)...);
        else
            return std::invoke(std::forward<F>(callable), std::forward<Args>(args)...);
    }

    Target target_;
    R (*call_)(Target, Args...);
};

} // namespace kvo
