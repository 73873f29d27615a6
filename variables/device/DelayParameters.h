#pragma once
// The delays and alarm times of the contacts and of the check: whole
// seconds or minutes from 0 to 2000, help repeating the label.
#include <cstdint>

#include "variables/VariableTemplate.h"

class CDDObject;

CDDObject* delayUpTo2000(VariableTemplate&& v, const char* text, const char* unit,
                         std::int32_t defaultValue);
