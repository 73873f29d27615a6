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
  } catch (const ModuleLoadError& error) {
    err << messageLine(error.what());
    return kExitBadInput;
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

int checkOutput(int status, std::ostream& out, std::ostream& err) {
  errno = 0;
  out.flush();
  if (out) return status;
  const int error = errno;
  err << "ddhost: cannot write the output";
  if (error != 0) err << ": " << std::strerror(error);
  err << '\n';
  return status == kExitSuccess ? kExitOutputFailed : status;
}

}  // namespace ddhost
