#pragma once
// ddhost dump: load a module, request every item's (or the named items')
// attributes and validity in one context, and print them as one JSON
// document, or a summary of them (counts per kind, sets, valid items).
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ddhost {

struct DumpOptions {
  std::string module;
  std::int32_t context = 0;
  std::vector<std::string> values;  // NAME=VALUE
  std::vector<std::string> items;   // NAME or ID; all items when empty
  bool trace = false;
  bool registration = false;
  bool summary = false;  // counts instead of the items; excludes trace and registration
};

// The dump itself: the document on `out`; on `err` a notice for each value
// that does not fit its variable, and one message on failure.
// Returns the exit status (see Subcommand.h).
int runDump(const DumpOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ddhost
