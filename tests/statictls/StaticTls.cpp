// A library with thread-locals of the initial-exec model, as other libraries
// in a host may have: the loader places them in its small fixed reserve of
// static thread-local storage, after what was placed there before. 64 bytes,
// as a few thread-locals take.
__attribute__((tls_model("initial-exec"))) thread_local long t_counts[8] = {};

// How often the calling thread has called this.
extern "C" __attribute__((visibility("default"))) long countThreadCalls() { return ++t_counts[0]; }
