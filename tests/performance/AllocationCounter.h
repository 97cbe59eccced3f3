#pragma once
// Counts the heap allocations made through operator new in this test
// program (its replacement of the global operator new counts them).

#include <cstdint>

namespace prowl::test {

uint64_t HeapAllocations();

}  // namespace prowl::test
