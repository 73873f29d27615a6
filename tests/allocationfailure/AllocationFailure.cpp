// Preloaded (LD_PRELOAD) into a program under test: the N-th allocation
// counted from the start of main fails once, as the C library fails it
// (a null pointer, errno ENOMEM). It replaces the C library's allocation
// functions, so every allocation counts: operator new, the C library's own
// and the loader's (dlopen, thread-local storage). Counting starts when the
// C library's start-up hands over to main (its __libc_start_main is wrapped).
//
//   DD_FAIL_ALLOCATION=N      the allocation to fail (1: the first); 0 or
//                             unset: none
//   DD_ALLOCATION_REPORT=PATH where to say what happened: "failed N" as
//                             the N-th allocation fails, else "made N" with
//                             the count when the program exits normally
//   DD_COUNT_FROM_MARK=1      count only a piece of the program's work: from
//                             its call of ddStartAllocationCount to its call
//                             of ddStopAllocationCount, which reports "made N"
//                             (both exported here; the program finds them
//                             with dlsym)
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using MainFunction = int (*)(int, char**, char**);
using StartMain = int (*)(MainFunction, int, char**, void (*)(), void (*)(), void (*)(), void*);

void* (*g_malloc)(std::size_t) = nullptr;
void* (*g_calloc)(std::size_t, std::size_t) = nullptr;
void* (*g_realloc)(void*, std::size_t) = nullptr;
void (*g_free)(void*) = nullptr;
int (*g_posixMemalign)(void**, std::size_t, std::size_t) = nullptr;
void* (*g_alignedAlloc)(std::size_t, std::size_t) = nullptr;
void* (*g_memalign)(std::size_t, std::size_t) = nullptr;

std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_count{0};
std::int64_t g_failAt = 0;
const char* g_report = nullptr;
MainFunction g_main = nullptr;

// What the loader allocates while the functions above are being looked up
// comes from here and is never freed.
alignas(std::max_align_t) char g_bootstrap[4096];
std::size_t g_bootstrapUsed = 0;
bool g_resolving = false;

bool inBootstrap(const void* memory) {
  const char* byte = static_cast<const char*>(memory);
  return byte >= g_bootstrap && byte < g_bootstrap + sizeof g_bootstrap;
}

void* bootstrapAllocation(std::size_t size) {
  const std::size_t rounded =
      (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  if (rounded > sizeof g_bootstrap - g_bootstrapUsed) return nullptr;
  void* memory = g_bootstrap + g_bootstrapUsed;
  g_bootstrapUsed += rounded;
  return memory;  // zeroed: static storage, never reused
}

template <typename Function>
void resolve(Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void resolveAll() {
  if (g_free != nullptr || g_resolving) return;
  g_resolving = true;
  resolve(g_malloc, "malloc");
  resolve(g_calloc, "calloc");
  resolve(g_realloc, "realloc");
  resolve(g_posixMemalign, "posix_memalign");
  resolve(g_alignedAlloc, "aligned_alloc");
  resolve(g_memalign, "memalign");
  resolve(g_free, "free");
  g_resolving = false;
}

// True when this allocation is the one to fail; counts it.
// Writes "WHAT N\n" to the report, without allocating.
void report(const char* what, std::int64_t count) {
  if (g_report == nullptr) return;
  char line[64];
  std::size_t length = std::strlen(what);
  std::memcpy(line, what, length);
  line[length++] = ' ';
  char digits[24];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + count % 10);
    count /= 10;
  } while (count > 0);
  while (n > 0) line[length++] = digits[--n];
  line[length++] = '\n';
  const int file = open(g_report, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) return;
  if (write(file, line, length) < 0) {
    // Nothing to do: the sweep sees no report.
  }
  close(file);
}

bool failsNow() {
  if (!g_counting.load(std::memory_order_relaxed)) return false;
  const std::int64_t count = ++g_count;
  if (count != g_failAt) return false;
  g_counting.store(false);
  report("failed", count);
  return true;
}

// Runs as the program exits normally, after its own static destructors.
__attribute__((destructor)) void reportAllocations() {
  if (g_counting.load()) report("made", g_count.load());
}

void startCounting() { g_counting.store(g_failAt > 0 || g_report != nullptr); }

int countedMain(int argc, char** argv, char** environment) {
  if (const char* failAt = getenv("DD_FAIL_ALLOCATION"))
    g_failAt = std::strtoll(failAt, nullptr, 10);
  g_report = getenv("DD_ALLOCATION_REPORT");
  const char* fromMark = getenv("DD_COUNT_FROM_MARK");
  if (fromMark == nullptr || std::strcmp(fromMark, "1") != 0) startCounting();
  return g_main(argc, argv, environment);
}

}  // namespace

extern "C" {

void ddStartAllocationCount() {
  g_count.store(0);
  startCounting();
}

void ddStopAllocationCount() {
  if (g_counting.exchange(false)) report("made", g_count.load());
}

int __libc_start_main(MainFunction main, int argc, char** argv, void (*init)(), void (*fini)(),
                      void (*rtldFini)(), void* stackEnd) {
  const auto start = reinterpret_cast<StartMain>(dlsym(RTLD_NEXT, "__libc_start_main"));
  g_main = main;
  return start(countedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

void* malloc(std::size_t size) noexcept {
  resolveAll();
  if (g_malloc == nullptr) return bootstrapAllocation(size);
  if (failsNow()) {
    errno = ENOMEM;
    return nullptr;
  }
  return g_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  resolveAll();
  if (g_calloc == nullptr)
    return count != 0 && size > SIZE_MAX / count ? nullptr : bootstrapAllocation(count * size);
  if (failsNow()) {
    errno = ENOMEM;
    return nullptr;
  }
  return g_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) noexcept {
  resolveAll();
  // realloc(p, 0) frees p: it cannot run out of memory.
  if (size != 0 && failsNow()) {
    errno = ENOMEM;
    return nullptr;
  }
  return g_realloc(memory, size);
}

void free(void* memory) noexcept {
  if (memory == nullptr || inBootstrap(memory)) return;
  resolveAll();
  g_free(memory);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept {
  resolveAll();
  if (failsNow()) return ENOMEM;
  return g_posixMemalign(memory, alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  resolveAll();
  if (failsNow()) {
    errno = ENOMEM;
    return nullptr;
  }
  return g_alignedAlloc(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  resolveAll();
  if (failsNow()) {
    errno = ENOMEM;
    return nullptr;
  }
  return g_memalign(alignment, size);
}

}  // extern "C"
