/*
 * Turns a subcommand's failures into one line on stderr and an exit status, and watches the writes
 * to stdout so that a lost write is reported with its system reason. runReportingFailures maps
 * UsageError to kExitBadInput, lets ModuleLoadError pass, and maps every other exception to
 * kExitModuleFailed. While an OutputFailureRecorder lives, it sits between the stream and the
 * stream's own buffer and stores the errno of the first failing write in a slot that xalloc
 * reserves in each stream. checkOutput runs after the work: it flushes, reads that slot and falls
 * back to the errno left by the flush.
 */
#include "host/Subcommand.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>

#include "host/Cp1252.h"
#include "host/ModuleLibrary.h"

namespace ddhost {

std::string messageLine(std::string_view message) { return "ddhost: " + oneLine(message) + '\n'; }

int runReportingFailures(const std::function<void()>& work, std::ostream& err) {
  try {
    work();
    return kExitSuccess;
  } catch (const UsageError& error) {
    err << messageLine(error.what());
    return kExitBadInput;
  } catch (const ModuleLoadError&) {
    throw;
  } catch (const std::bad_alloc&) {  // the module's or the host's: one answer
    err << "ddhost: out of memory\n";
  } catch (const std::exception& error) {
    err << messageLine(std::string("the module failed: ") + error.what());
  } catch (int thrown) {
    err << "ddhost: the module failed: it threw the integer " << thrown << '\n';
  } catch (...) {
    err << "ddhost: the module failed with an unknown exception\n";
  }
  return kExitModuleFailed;
}

namespace {

// Where a stream keeps the reason an OutputFailureRecorder saw; 0 for none.
int failureReasonSlot() {
  // The static makes xalloc run once, so the recorder and checkOutput use the same index for any
  // stream.
  static const int slot = std::ios_base::xalloc();
  return slot;
}

// rdbuf clears the stream's state: a failure stays for checkOutput to see.
void replaceBuffer(std::ostream& out, std::streambuf* buffer) {
  const std::ios_base::iostate state = out.rdstate();
  out.rdbuf(buffer);
  out.setstate(state);
}

}  // namespace

int checkOutput(int status, std::ostream& out, std::ostream& err) {
  // Cleared so that a flush failing without setting errno gives no reason, not one left over from
  // earlier calls.
  errno = 0;
  out.flush();
  if (out) return status;
  const long kept = out.iword(failureReasonSlot());
  // The reason the recorder kept comes first, since errno after the flush may belong to a
  // different call.
  const int error = kept != 0 ? static_cast<int>(kept) : errno;
  err << "ddhost: cannot write the output";
  if (error != 0) err << ": " << std::strerror(error);
  err << '\n';
  // Example: status 1 stays 1 and status 0 becomes 3; an earlier failure is not covered up.
  return status == kExitSuccess ? kExitOutputFailed : status;
}

OutputFailureRecorder::OutputFailureRecorder(std::ostream& out)
    : m_out(out), m_target(out.rdbuf()) {
  replaceBuffer(m_out, this);
}

OutputFailureRecorder::~OutputFailureRecorder() { replaceBuffer(m_out, m_target); }

OutputFailureRecorder::int_type OutputFailureRecorder::overflow(int_type c) {
  // EOF comes only as a flush request with no character; not_eof reports success without writing
  // anything.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (!m_target) return traits_type::eof();
  // Zeroed before each write so that keepReason sees this write's errno only; overflow, xsputn and
  // sync all do this.
  errno = 0;
  const int_type written = m_target->sputc(traits_type::to_char_type(c));
  if (traits_type::eq_int_type(written, traits_type::eof())) keepReason();
  return written;
}

std::streamsize OutputFailureRecorder::xsputn(const char* text, std::streamsize count) {
  if (!m_target) return 0;
  errno = 0;
  const std::streamsize written = m_target->sputn(text, count);
  // A short count is a failure too; any part written stays written.
  if (written < count) keepReason();
  return written;
}

int OutputFailureRecorder::sync() {
  if (!m_target) return -1;
  errno = 0;
  const int result = m_target->pubsync();
  if (result != 0) keepReason();
  return result;
}

void OutputFailureRecorder::keepReason() {
  const int error = errno;
  long& kept = m_out.iword(failureReasonSlot());
  // Only the first failure is kept: later failures, and errno values of 0, never replace it.
  if (kept == 0) kept = error;
}

}  // namespace ddhost
