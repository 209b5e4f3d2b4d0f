#pragma once

namespace valdrum_bench {

// Heap allocations made through operator new in this process so far. A bench that reads it
// counts every allocation from its start on.
long long Allocations();

}  // namespace valdrum_bench
