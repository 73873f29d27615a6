#pragma once
// ddhost's command line: its subcommands and options, the help, the parse
// errors in ddhost's words, and the run of the chosen subcommand. The one
// place that sees the command-line library.
#include <ostream>

namespace ddhost {

// Parses argv, runs the subcommand and answers its exit status (see
// Subcommand.h); help, the version and the documents on `out`, messages on
// `err`. Memory that runs out while the command line is set up or parsed
// ends in one message and kExitModuleFailed. The reason a write to `out`
// fails is kept for checkOutput (OutputFailureRecorder).
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace ddhost
