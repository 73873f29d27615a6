#pragma once
// The whole object-model library.
#include "platform/Collections.h"
#include "platform/CommonVariant.h"
#include "platform/Definition.h"
#include "platform/Objects.h"
#include "platform/StrPP.h"
#include "platform/VariableType.h"
