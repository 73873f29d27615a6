#pragma once
// What every ddhost subcommand shares: its exit statuses, and how a failure
// becomes one message on stderr.
#include <functional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>

namespace ddhost {

constexpr int kExitSuccess = 0;
constexpr int kExitModuleFailed = 1;  // the module (or the host under it) raised an exception,
                                      // or memory ran out
constexpr int kExitBadInput = 2;      // bad command line, a module that cannot be loaded, or
                                      // a registry that cannot be read or written
constexpr int kExitOutputFailed = 3;  // the output could not be written

// Input the user can correct: an unknown name, a malformed value.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "ddhost: " + oneLine(message) + "\n", made whole before it is written, so
// that memory running out while it is made leaves no part of it on stderr.
std::string messageLine(std::string_view message);

// Runs a subcommand's work and turns what it throws into one line on `err`
// ("ddhost: ...", file names in it as fileNameToUtf8 gives them; "ddhost: out
// of memory" for std::bad_alloc) and an exit status. A ModuleLoadError passes
// through: the caller knows which subcommand and option named the module.
int runReportingFailures(const std::function<void()>& work, std::ostream& err);

// The exit status once stdout is flushed: `status`, or kExitOutputFailed with
// one message on `err` when anything written to `out` was lost, with the
// system's reason (kept by an OutputFailureRecorder when the write failed
// before).
int checkOutput(int status, std::ostream& out, std::ostream& err);

// While it lives, everything written to `out` passes through it to the
// stream's own buffer, and the system's reason for the first write that
// fails is kept with the stream for checkOutput: by then other calls may
// have changed errno. The stream gets its own buffer back, in the state
// the writes left it.
class OutputFailureRecorder : public std::streambuf {
 public:
  explicit OutputFailureRecorder(std::ostream& out);
  ~OutputFailureRecorder() override;
  OutputFailureRecorder(const OutputFailureRecorder&) = delete;
  OutputFailureRecorder& operator=(const OutputFailureRecorder&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void keepReason();

  std::ostream& m_out;
  std::streambuf* m_target;
};

}  // namespace ddhost
