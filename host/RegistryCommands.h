#pragma once
// ddhost register / unregister / list: the module's self-registration, and
// the device types registered in the registry (platform/registry/Registry.h
// says where it lives). Hosts find a module by its key's DLLPATH value.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/Json.h"
#include "platform/registry/Registry.h"

namespace ddhost {

struct RegistrationOptions {
  std::string module;
};

// register: loads the module and calls its DllRegisterServer.
// unregister: loads the module and calls its DllUnregisterServer. list: prints the registered
// device types as JSON.
int runRegister(const RegistrationOptions& options, std::ostream& out, std::ostream& err);
int runUnregister(const RegistrationOptions& options, std::ostream& out, std::ostream& err);
int runList(std::ostream& out, std::ostream& err);

// The registered device types: an array of {"name", "key", "values"}, texts
// in UTF-8, REG_SZ values as texts (DLLPATH as a file name), REG_DWORD values
// as numbers. A device type whose values cannot all be read is listed with
// those that can; problems gets one line for each value or key that cannot
// be read, with the reason, and for what stands at a device type's name but
// is no key (not listed). UsageError when the device types cannot be listed.
Json registeredDeviceTypes(std::vector<std::string>& problems);
// The DLLPATH of the one registered device type; what stands among the
// device types but is no key is passed over with one line on err.
// UsageError when none or several are registered, or its DLLPATH cannot be
// read.
std::string registeredModulePath(std::ostream& err);
// Fills an empty module path with the registered one; the exit status, with
// one message on err, naming the subcommand, when no single module is
// registered or its path cannot be read.
int useRegisteredModuleIfNone(std::string& module, const std::string& subcommand,
                              std::ostream& err);

// Throws what ddhost says when a registration export answered result, not
// success, for the change of key (a path below the hive); failed says which
// export of which module, and what it returned. The failure code says that
// the registry could not be changed: a UsageError naming the file in the way
// and the system's reason, or else saying that no cause was found
// afterwards. Any other code is the module's failure, unless the registry
// shows a cause.
[[noreturn]] void registrationFailed(const std::string& failed, std::int32_t result,
                                     const std::string& key, RegChange change);

}  // namespace ddhost
