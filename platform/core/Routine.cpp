#include "Routine.h"

#include <new>
#include <vector>

#include "Engine.h"

namespace tb {

namespace {
// Routine frames are small and short-lived; a free list of fixed blocks keeps them off the heap
// once the game has run a few.
constexpr std::size_t kBlock = 512;
// Never destroyed: routines may still end during static destruction, and the blocks stay
// reachable for the leak checker.
std::vector<void*>& freeBlocks() {
    static auto* blocks = new std::vector<void*>;
    return *blocks;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t n) {
    if (n > kBlock) return ::operator new(n);
    auto& fb = freeBlocks();
    if (fb.empty()) return ::operator new(kBlock);
    void* p = fb.back();
    fb.pop_back();
    return p;
}

void Routine::promise_type::operator delete(void* p, std::size_t n) {
    if (n > kBlock) { ::operator delete(p); return; }
    auto& fb = freeBlocks();
    if (fb.capacity() == fb.size()) fb.reserve(fb.size() * 2 + 16);
    fb.push_back(p);
}

void Routine::warmUp(std::size_t n) {
    auto& fb = freeBlocks();
    if (fb.capacity() < 4 * n) fb.reserve(4 * n);
    while (fb.size() < n) fb.push_back(::operator new(kBlock));
}

void Routine::promise_type::unhandled_exception() { throw; }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeAt = Engine::current().time().time + seconds;
}

}  // namespace tb
