#pragma once

#include <cstddef>
#include <functional>

// Runs task(0) to task(count - 1), each once, on the calling thread and on idle threads of
// Qt's global pool, and returns when every task has run. At most `threads` threads in all
// (0: one a core), and never more than the cores the program may run on. Tasks are taken in
// order; a pool with no thread free only means fewer helpers, never a wait for one.
void RunInParallel(size_t count, const std::function<void(size_t)>& task, int threads = 0);
