#pragma once
// The JSON form of items, values and registration calls that ddhost prints.
// Texts are converted from Windows-1252 to UTF-8; an attribute that was
// never put has no key.
#include "host/HostRepository.h"
#include "host/Json.h"
#include "platform/ObjectModel.h"

namespace ddhost {

// "variable", "command", "menu", "method", "block", "refresh", "unit", ...
const char* kindName(enumDDObjectKind kind);

// {"int":n}, {"float":x}, {"bool":b} or {"text":"..."}; null for an empty variant.
Json variantJson(const CDDCommonVariant& value);

// "id", "name", "kind" and every attribute put on the object.
Json itemJson(const CDDObject& object);

// One registration call: {"op":"addObject","id","name","kind"} (a variable
// with its "type" code and "class" flags), {"op":"putRequestSet" or
// "putReplySet","command","set"}, {"op":"putDependencySet","variable","set"}.
Json handedOverJson(const HandedOver& entry);

}  // namespace ddhost
