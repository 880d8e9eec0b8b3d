#pragma once
#include <coroutine>
#include <cstddef>

namespace tb {

// A waiting routine: a coroutine that suspends with `co_await wait(seconds)` (scaled time)
// or `co_await nextFrame()`. Its frames come from a pool, so starting one during play
// does not touch the heap once the pool is warm.
class Routine {
public:
    struct promise_type {
        double wakeAt = 0;  // scaled time at which it runs again
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t n);
        static void operator delete(void* p, std::size_t n);
    };
    using Handle = std::coroutine_handle<promise_type>;

    // Fills the pool of frames up to n free ones, so that play starts its routines from it.
    static void warmUp(std::size_t n);

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() { Handle h = h_; h_ = {}; return h; }

private:
    Handle h_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitSeconds nextFrame() { return {0}; }

}  // namespace tb
