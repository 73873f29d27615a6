#pragma once
// ddhost dump: load a module, request every item's (or the named items')
// attributes and validity in one context, and print them as one JSON
// document, or a summary of them (counts per kind, sets, valid items).
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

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

// The value of an integer option: a decimal integer of 32 bits; UsageError,
// which the parse of the command line passes on, for anything else.
std::int32_t decimalOption(const std::string& option, const std::string& text);
// The value of --context.
std::int32_t contextValue(const std::string& text);

// Declares the subcommand and its options on `app`; they fill `options`.
CLI::App* addDumpCommand(CLI::App& app, DumpOptions& options);

// The dump itself: the document on `out`, one message on `err` on failure.
// Returns the exit status (see Subcommand.h).
int runDump(const DumpOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ddhost
