#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

// A handler bound to an object: the call plus the identity that decides
// whether two handlers are the same. Two handlers are the same only when both
// the method and the object are the same, so two objects of one class that
// register one method stay two registrations.
//
//   auto handler = TQZBoundHandler<void(int)>::bind(&window, &TWindow::Changed);
//
// A plain callable (a lambda) gets an identity of its own when it is wrapped;
// copies of that handler are the same as each other and as nothing else.
template <class Sig> class TQZBoundHandler;

template <class R, class... Args> class TQZBoundHandler<R(Args...)>
{
public:
    TQZBoundHandler() = default;
    TQZBoundHandler(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TQZBoundHandler> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        TQZBoundHandler(F&& callable)
        : FCall(std::forward<F>(callable)), FSerial(NextSerial())
    {}

    template <class C> static TQZBoundHandler bind(C* object, R (C::*method)(Args...))
    {
        return TQZBoundHandler([object, method](Args... args) -> R { return (object->*method)(args...); },
                               object, method);
    }

    template <class C> static TQZBoundHandler bind(const C* object, R (C::*method)(Args...) const)
    {
        return TQZBoundHandler([object, method](Args... args) -> R { return (object->*method)(args...); },
                               object, method);
    }

    static TQZBoundHandler bind(R (*function)(Args...))
    {
        return TQZBoundHandler(function, nullptr, function);
    }

    explicit operator bool() const { return bool(FCall); }
    R operator()(Args... args) const { return FCall(std::forward<Args>(args)...); }

    // The object the handler is bound to; none for free functions and plain callables.
    const void* Object() const { return FObject; }

    friend bool operator==(const TQZBoundHandler& a, const TQZBoundHandler& b)
    {
        return a.FObject == b.FObject && a.FMethod == b.FMethod && a.FSerial == b.FSerial;
    }

    // The same method, or copies of the same plain callable, whatever object it is bound to.
    friend bool SameMethod(const TQZBoundHandler& a, const TQZBoundHandler& b)
    {
        return a.FMethod == b.FMethod && a.FSerial == b.FSerial;
    }

private:
    // Large enough for a member-function pointer of any class on the platforms we build for.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*) + sizeof(std::ptrdiff_t)>;

    template <class F, class M>
    TQZBoundHandler(F&& call, const void* object, M method) : FCall(std::forward<F>(call)), FObject(object)
    {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "method pointer too large");
        std::memcpy(FMethod.data(), &method, sizeof(M));
    }

    static unsigned long long NextSerial()
    {
        static std::atomic<unsigned long long> serial{0};
        return ++serial;
    }

    std::function<R(Args...)> FCall;
    const void* FObject = nullptr;
    MethodBytes FMethod{};
    unsigned long long FSerial = 0;
};
