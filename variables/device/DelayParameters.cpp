// The whole attribute function of a delay or alarm time (see the header).
#include "variables/device/DelayParameters.h"

CDDObject* delayUpTo2000(VariableTemplate&& v, std::string_view text, std::string_view unit,
                         std::int32_t defaultValue) {
  v.label(text);
  v.help(text);
  v.classFlags();
  v.unit(unit);
  v.integer(2, IntRange{0, 2000}, defaultValue, "4u");
  v.handlingWE();
  return v.done();
}
