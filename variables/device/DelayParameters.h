#pragma once
// The delays and alarm times of the contacts and of the check: whole
// seconds or minutes from 0 to 2000, help repeating the label.
#include <cstdint>
#include <string_view>

#include "variables/VariableTemplate.h"

class CDDObject;

CDDObject* delayUpTo2000(VariableTemplate&& v, std::string_view text, std::string_view unit,
                         std::int32_t defaultValue);
