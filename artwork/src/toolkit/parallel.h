// Splitting one picture's drawing over threads, and counting what a drawing
// costs in processor time over all the threads it ran on (the generator's
// per-picture timings).
#pragma once

#include <functional>

namespace lumenary::artwork {

// Runs body(y) for every row, split over a few threads; rows are independent,
// so the result does not depend on the split. The threads' processor time
// counts toward the calling thread's CpuMeter.
void forRows(int height, const std::function<void(int)>& body);

// The processor time this thread has used, in seconds.
double threadCpuSeconds();

// Measures the processor time of what the calling thread does while it
// lives, including the rows it hands to forRows.
class CpuMeter {
 public:
  CpuMeter();
  ~CpuMeter();
  CpuMeter(const CpuMeter&) = delete;
  CpuMeter& operator=(const CpuMeter&) = delete;
  [[nodiscard]] double seconds() const;

 private:
  double start_;
  double helpers_ = 0;  // time of forRows threads, added as they finish
  CpuMeter* outer_;
  friend void forRows(int, const std::function<void(int)>&);
};

}  // namespace lumenary::artwork
