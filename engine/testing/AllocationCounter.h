#pragma once
// Heap allocations of the whole program so far. Only programs that link the
// object library `engine_allocation_counter` count (it replaces the global
// allocation functions); allocation tests live in executables of their own.

namespace Engine::Testing {

long AllocationCount();

}  // namespace Engine::Testing
