// Watching the pixel buffers the library makes: it makes its bitmaps with the non-throwing array new, which
// this test program replaces with a form that counts them.
#pragma once

#include <cstddef>

namespace pellox::test {

// While one lives, records the non-throwing array allocations of any thread: how many and the largest.
class BitmapWatch {
public:
    BitmapWatch();
    ~BitmapWatch();
    BitmapWatch(const BitmapWatch&) = delete;
    BitmapWatch& operator=(const BitmapWatch&) = delete;

    std::size_t Made() const;
    std::size_t LargestBytes() const;
};

}  // namespace pellox::test
