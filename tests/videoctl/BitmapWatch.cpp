// Watching the pixel buffers the library makes: the replaced non-throwing array new, which counts while a
// watch lives and otherwise does what the standard one does.
#include "BitmapWatch.h"

#include <atomic>
#include <new>

namespace pellox::test {

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> made{0};
std::atomic<std::size_t> largest{0};

}  // namespace

BitmapWatch::BitmapWatch() {
    made = 0;
    largest = 0;
    watching = true;
}

BitmapWatch::~BitmapWatch() {
    watching = false;
}

std::size_t BitmapWatch::Made() const {
    return made;
}

std::size_t BitmapWatch::LargestBytes() const {
    return largest;
}

}  // namespace pellox::test

// The standard's own form calls the throwing one, so what it gives back is freed by the usual delete[]
// (and the sanitizers pair the two as before).
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    using namespace pellox::test;
    if (watching) {
        ++made;
        std::size_t seen = largest;
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
