#include "host/Subcommand.h"

#include <exception>

#include "host/ModuleLibrary.h"

namespace ddhost {

int runReportingFailures(const std::function<void()>& work, std::ostream& err) {
  try {
    work();
    return kExitSuccess;
  } catch (const UsageError& error) {
    err << "ddhost: " << error.what() << '\n';
    return kExitBadInput;
  } catch (const ModuleLoadError& error) {
    err << "ddhost: " << error.what() << '\n';
    return kExitBadInput;
  } catch (const std::exception& error) {
    err << "ddhost: the module failed: " << error.what() << '\n';
  } catch (int thrown) {
    err << "ddhost: the module failed: it threw the integer " << thrown << '\n';
  } catch (...) {
    err << "ddhost: the module failed with an unknown exception\n";
  }
  return kExitModuleFailed;
}

}  // namespace ddhost
