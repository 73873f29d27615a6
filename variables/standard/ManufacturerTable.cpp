// Manufacturer-identification codes of the physical block.
#include "variables/standard/ManufacturerTable.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Text.h"
#include "variables/VariableTemplate.h"

namespace {

// Codes 1 to 113 are the makers' codes. The module names only its own
// vendor; every other maker's code carries a neutral name with its number.
constexpr std::int32_t kLastMakerCode = 113;
constexpr std::int32_t kOwnCode = 17;
constexpr const char* kOwnName = "Quorlin";

struct NeutralName {
  char text[sizeof "Manufacturer 000"];
};

constexpr NeutralName neutralName(std::int32_t code) {
  NeutralName name{"Manufacturer 000"};
  name.text[13] = static_cast<char>('0' + code / 100);
  name.text[14] = static_cast<char>('0' + code / 10 % 10);
  name.text[15] = static_cast<char>('0' + code % 10);
  return name;
}

constexpr auto kNeutralNames = [] {
  std::array<NeutralName, kLastMakerCode + 1> names{};
  for (std::int32_t code = 1; code <= kLastMakerCode; ++code) names[code] = neutralName(code);
  return names;
}();

static_assert(kNeutralNames[42].text[13] == '0' && kNeutralNames[42].text[14] == '4' &&
              kNeutralNames[42].text[15] == '2');

std::string_view makerName(std::int32_t code) {
  if (code == kOwnCode) return kOwnName;
  // The code table describes these three codes with one and the same text.
  if (code == 18 || code == 22) code = 5;
  const NeutralName& name = kNeutralNames[code];
  return {name.text, sizeof name.text - 1};
}

}  // namespace

void putManufacturerEnumerators(VariableTemplate& v) {
  v.reserveEntries(kLastMakerCode + 1);  // the codes and "Not used"
  for (std::int32_t code = 1; code <= kLastMakerCode; ++code) v.enumerator(code, makerName(code));
  v.enumerator(250,
               "Not used"
               "  |de|Nicht verwendet"
               "  |fr|Non utilisé"
               "  |it|Non utilizzato"
               "  |es|No utilizado"_t);
  v.enumerator(251,
               "None"
               "  |de|Kein"
               "  |fr|Aucun"
               "  |it|Non previsto"
               "  |es|Sin"_t);
  v.enumerator(252,
               "Unknown"
               "  |de|Unbekannt"
               "  |fr|Inconnu"
               "  |it|Sconosciuto"
               "  |es|Desconocido"_t);
  v.enumerator(253,
               "Special"
               "  |de|Sonder"
               "  |fr|Spécial"
               "  |it|Speciale"
               "  |es|Especial"_t);
}
