#include "host/Subcommand.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "host/Cp1252.h"
#include "host/ModuleLibrary.h"

namespace ddhost {

int runReportingFailures(const std::function<void()>& work, std::ostream& err) {
  try {
    work();
    return kExitSuccess;
  } catch (const UsageError& error) {
    err << "ddhost: " << oneLine(error.what()) << '\n';
    return kExitBadInput;
  } catch (const ModuleLoadError& error) {
    err << "ddhost: " << oneLine(error.what()) << '\n';
    return kExitBadInput;
  } catch (const std::exception& error) {
    err << "ddhost: the module failed: " << oneLine(error.what()) << '\n';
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
