// ddhost: the reference host on the command line (host/CommandLine.h).
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>

#include "host/CommandLine.h"
#include "host/Subcommand.h"

namespace {

std::terminate_handler g_defaultTerminate = nullptr;

// The libraries ddhost uses allocate in functions they declare noexcept (the
// command-line library's look-ups, the JSON library's destructors), so memory
// that runs out there ends in std::terminate. That ends ddhost as a
// std::bad_alloc caught anywhere else does: one message, kExitModuleFailed.
// Nothing is flushed: the output is left unwritten, not written in part.
[[noreturn]] void terminateOnOutOfMemory() {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      constexpr char kMessage[] = "ddhost: out of memory\n";
      if (::write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) {
        // Nothing more to say it with.
      }
      std::_Exit(ddhost::kExitModuleFailed);
    } catch (...) {
    }
  }
  if (g_defaultTerminate != nullptr) g_defaultTerminate();
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  g_defaultTerminate = std::set_terminate(terminateOnOutOfMemory);
  // Output that did not arrive is a failure too (a full disk). A closed pipe
  // ends ddhost by SIGPIPE before that, quietly, as it ends any filter; only
  // where SIGPIPE is ignored does it get here, as EPIPE.
  return ddhost::checkOutput(ddhost::runCommandLine(argc, argv, std::cout, std::cerr), std::cout,
                             std::cerr);
}
