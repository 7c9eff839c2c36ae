/*
 * Spreads rows over short-lived threads and adds their processor time to the caller's innermost
 * CpuMeter; meters nest through a per-thread pointer that each one restores when it ends.
 */
#include "parallel.h"

#include <algorithm>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace lumenary::artwork {

namespace {
thread_local CpuMeter* current = nullptr;
std::mutex helpersMutex;
}  // namespace

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

CpuMeter::CpuMeter() : start_(threadCpuSeconds()), outer_(current) { current = this; }

CpuMeter::~CpuMeter() { current = outer_; }

double CpuMeter::seconds() const {
  const std::lock_guard lock{helpersMutex};
  return threadCpuSeconds() - start_ + helpers_;
}

void forRows(int height, const std::function<void(int)>& body) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  // Read on the calling thread, since `current` is thread_local and null in a new helper.
  CpuMeter* const meter = current;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      // Rows are interleaved: with 4 threads, helper 1 takes 1, 5, 9, so a costly band of rows is
      // shared out.
      for (int y = static_cast<int>(t); y < height; y += static_cast<int>(threads)) {
        body(y);
      }
      if (meter != nullptr) {
        const double used = threadCpuSeconds();
        const std::lock_guard lock{helpersMutex};
        meter->helpers_ += used;
      }
    });
  }
  for (std::thread& th : pool) {
    th.join();
  }
}

}  // namespace lumenary::artwork
