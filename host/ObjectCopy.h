#pragma once
// Deep copies of the objects a module hands over, made by the host's own
// code: a copy must not depend on the module's code, which is unmapped when
// the module is closed.
#include <memory>

#include "platform/ObjectModel.h"

namespace ddhost {

std::unique_ptr<CDDObject> copyObject(const CDDObject& object);

}  // namespace ddhost
