// Every allocation the program makes through operator new, counted.
#pragma once
#include <cstddef>

size_t AllocationCount();
