#pragma once
// Texts and steps that several device parameters share word for word.
#include <cstdint>
#include <string_view>

#include "core/Text.h"
#include "variables/VariableTemplate.h"

inline constexpr const char* kOffText = "Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off"_t;

// Most device parameters repeat their label as their help.
inline void labelAndHelp(VariableTemplate& v, std::string_view text) {
  v.label(text);
  v.help(text);
}

// A device parameter answered yes or no (0 No, 1 Yes), up to its handling.
inline void noYesSetting(VariableTemplate& v, std::string_view label, std::int32_t defaultValue) {
  labelAndHelp(v, label);
  v.classFlags();
  v.enumerated(1, 0, defaultValue);
  v.enumerator(0, "No  |de|Nein  |fr|Non  |it|No  |es|No"_t);
  v.enumerator(1, "Yes  |de|Ja  |fr|Oui  |it|Sì  |es|Sí"_t);
}
