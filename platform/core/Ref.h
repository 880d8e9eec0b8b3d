#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace tb {

// Thrown when game code reaches through a handle that points at nothing; the hook
// boundary turns it into one logged error line instead of a crash.
struct MissingRef : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A nullable, non-owning handle to an engine object (scene object or component).
// It goes null when the object is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& s) : w_(s) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : w_(o.weak()) {}

    T* get() const { return w_.lock().get(); }
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    explicit operator bool() const { return !w_.expired(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return w_.expired(); }
    std::shared_ptr<T> lock() const { return w_.lock(); }
    const std::weak_ptr<T>& weak() const { return w_; }
    void reset() { w_.reset(); }

private:
    T* require() const {
        T* p = get();
        if (!p) throw MissingRef(std::string("missing ") + T::kindName());
        return p;
    }
    std::weak_ptr<T> w_;
};

template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
    return Ref<T>(std::dynamic_pointer_cast<T>(r.lock()));
}

}  // namespace tb
