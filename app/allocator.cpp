// The allocator's settings for the game and its benchmarks.
//
// A battle walks thousands of small heap objects each frame, scattered over a few tens of
// megabytes: with 4 KiB pages most of those reads also miss the address translation cache.
// Large (2 MiB) pages, which the kernel hands out on request, take about a tenth off a battle's
// time at the cost of about 15 MiB more resident memory. Where the kernel has none to give,
// mimalloc quietly keeps small pages.
#include <mimalloc.h>

namespace {

void ConfigureAllocator() {
    mi_option_enable(mi_option_large_os_pages);
}

// The setting only reaches memory mapped after it, and the libraries' own start-up code already
// allocates, so it runs from the program's pre-initialisers: after relocation, before any
// library's constructor.
[[gnu::section(".preinit_array"),
  gnu::used]] void (*const kConfigureAllocator)() = &ConfigureAllocator;

}  // namespace
