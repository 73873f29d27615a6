// The selections behind the process-value limits (see the header).
#include "variables/device/ProcessValueLimits.h"

#include <optional>

#include "core/DeviceValues.h"
#include "core/ItemId.h"

namespace {

// The column's entry for the current mode and, in mode mg/l only, the
// current unit: each selector read once, the unit only in mode 0.
std::optional<double> byModeAndUnit(VariableTemplate& v, const ByModeAndUnit& column) {
  if (auto mode = v.select(ItemId::manu_mode); mode.is(OperatingMode::MgPerLitre)) {
    if (auto unit = v.select(ItemId::manu_unit_display); unit.is(0)) {
      return column.mgPerLitre;
    } else if (unit.is(1)) {
      return column.ppm;
    } else if (unit.is(2)) {
      return column.ppb;
    }
  } else if (mode.is(OperatingMode::PercentSaturation)) {
    return column.saturation;
  } else if (mode.is(OperatingMode::Hectopascal)) {
    return column.hectopascal;
  }
  return std::nullopt;
}

}  // namespace

void processValueDefault(VariableTemplate& v, const ByModeAndUnit& defaults) {
  if (const std::optional<double> value = byModeAndUnit(v, defaults)) v.defaultValue(*value);
}

void processValueMaximum(VariableTemplate& v, const ByRange& maxima) {
  v.presetLimit();
  // Any range but 0, inside its enumeration or not, is the larger one.
  const ByModeAndUnit& column =
      v.equal(ItemId::manu_measuring_range, 0) ? maxima.smaller : maxima.larger;
  if (const std::optional<double> value = byModeAndUnit(v, column)) {
    v.setLimit(CDDCommonVariant(*value));
  }
  v.putMaxLimit();
}

void processValueDisplayFormat(VariableTemplate& v) {
  v.loadFormat(v.equal(ItemId::manu_mode, OperatingMode::MgPerLitre) ? "2.2f" : "3.1f");
  v.putLoadedDisplayFormat();
}

CDDObject* processValueUpToRangeEnd(VariableTemplate&& v, std::string_view text,
                                    const ByModeAndUnit& defaults) {
  v.label(text);
  v.help(text);
  v.classFlags();
  v.floatingType(true);
  processValueDefault(v, defaults);
  v.minValue(0.0);
  processValueMaximum(v, kMeasuringRangeEnds);
  processValueDisplayFormat(v);
  v.handlingWE();
  return v.done();
}
