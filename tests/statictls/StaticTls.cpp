// A library with a thread-local of the initial-exec model, as other libraries
// in a host may have: the loader places it in its small fixed reserve of
// static thread-local storage, after what was placed there before it.
__attribute__((tls_model("initial-exec"))) thread_local int t_calls = 0;

// How often the calling thread has called this.
extern "C" __attribute__((visibility("default"))) int countThreadCalls() { return ++t_calls; }
