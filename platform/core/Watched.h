#pragma once
#include <cstdint>

namespace tb {

// A designer setting that a system copies into its own state (the physics bodies and shapes).
// Every assignment that changes a value ticks one clock shared by all of them, so the system
// learns from a single comparison that none of its settings changed since it last looked and
// can skip comparing them one by one. Reads convert to the value; members are reached by ->.
class WatchedClock {
public:
    static uint64_t now() { return ticks_; }

private:
    template <class T>
    friend class Watched;
    static inline uint64_t ticks_ = 1;
};

template <class T>
class Watched {
public:
    Watched() = default;
    Watched(const T& v) : value_(v) {}  // NOLINT: a setting reads as its value
    Watched(const Watched&) = default;

    Watched& operator=(const T& v) {
        if (!(v == value_)) {
            value_ = v;
            ++WatchedClock::ticks_;
        }
        return *this;
    }
    Watched& operator=(const Watched& o) { return *this = o.value_; }

    operator const T&() const { return value_; }  // NOLINT
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

// Written into JSON (scene dumps) as its value.
template <class Json, class T>
void to_json(Json& j, const Watched<T>& w) {
    j = w.get();
}

}  // namespace tb
