#pragma once

namespace tbtest {

// Counts the heap allocations a test program makes between start() and stop().
struct AllocationCounter {
    static void start();
    static long stop();  // the count since start()
};

}  // namespace tbtest
