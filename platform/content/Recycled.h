#pragma once
#include <cstddef>
#include <memory>
#include <new>

namespace tb {

// Room for components: a block given back goes on a list of blocks of its size and is handed
// out again, so a component added in play takes the room of one removed earlier rather than
// new heap. The lists live as long as the program. Built with AddressSanitizer every block goes
// back to the heap, so a component used after its removal is still caught there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycleComponents = false;
#else
constexpr bool kRecycleComponents = true;
#endif

template <std::size_t Size>
struct BlockList {
    static_assert(Size >= sizeof(void*));
    struct Free {
        Free* next;
    };
    static inline Free* head = nullptr;
    static void* take() {
        if (!kRecycleComponents) return ::operator new(Size);
        if (Free* f = head) {
            head = f->next;
            return f;
        }
        return ::operator new(Size);
    }
    static void give(void* p) {
        if (!kRecycleComponents) return ::operator delete(p);
        head = new (p) Free{head};
    }
};

template <class T>
struct Recycled {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;
    using Blocks = BlockList<sizeof(T)>;
    Recycled() = default;
    template <class U>
    Recycled(const Recycled<U>&) {}
    T* allocate(std::size_t n) { return n == 1 ? static_cast<T*>(Blocks::take()) : std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) {
        if (n == 1)
            Blocks::give(p);
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const Recycled<U>&) const { return true; }
};

}  // namespace tb
