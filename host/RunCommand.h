#pragma once
// ddhost run: load a module, run one method against the reference host's
// method context with held values, a device model and scripted answers,
// and print the result, every operation the method made and the values
// held afterwards as one JSON document.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ddhost {

struct RunOptions {
  std::string module;
  std::string method;  // NAME or ID
  std::int32_t context = 0;
  std::vector<std::string> values;        // NAME=VALUE, held in the context
  std::vector<std::string> deviceValues;  // NAME=VALUE, on the device
  std::vector<std::int32_t> answers;      // the user's answers, in dialog order
  std::int64_t abortAt = 0;  // abort asked for from this checked operation on; 0: never
  bool flag = false;
  std::int32_t number = 0;
};

// The run itself: the document on `out`; on `err` a notice for each value
// that does not fit its variable, and one message on failure.
// Returns the exit status (see Subcommand.h).
int runRun(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ddhost
