// The enumerations of the physical block's identity and diagnosis: the
// manufacturer codes and the diagnosis bits, as a host receives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Text.h"
#include "frame/IModuleInformation.h"
#include "tests/VariableTestSupport.h"

namespace variables_identity_enumerations_test {
namespace {

using variable_test::hex;
using variable_test::kDisabled;

// The helpers request variables in the disabled state and hand back their enumerators, bit
// enumerators or the module's vendor name.
class IdentityEnumerations : public variable_test::VariableRequests {
 protected:
  // The variable is stored in m_manufacturer before a reference into its type info is returned, so
  // that reference stays valid until the next call replaces the variable.
  const std::vector<CDDEnumerator>& manufacturers() {
    m_manufacturer = request("phys_manufacturer_id", kDisabled);
    return m_manufacturer->getTypeInfo()->enumerators().items();
  }

  // Returns the bits by value because the requested variable is a temporary that is destroyed at
  // the end of the statement.
  std::vector<CDDBitEnumerator> bitsOf(const char* name) {
    return request(name, kDisabled)->getTypeInfo()->bitEnumerators().items();
  }

  // Calls the module library's getInformation entry point through GetInformationFn; the returned
  // object is held by a unique_ptr and deleted when the function returns.
  std::string vendorName() {
    const auto getInformation =
        reinterpret_cast<GetInformationFn>(m_host.library().getInformation());
    const std::unique_ptr<IModuleInformation> information(getInformation());
    return information->GetVendorName().str();
  }

  // Keeps the last manufacturer variable alive for manufacturers() and for the type-info checks
  // that follow it.
  std::unique_ptr<CDDVariable> m_manufacturer;
};

// %03d zero-pads to three digits: code 5 gives "Manufacturer 005", code 113 gives "Manufacturer
// 113".
std::string neutralName(std::int32_t code) {
  char text[24];
  std::snprintf(text, sizeof text, "Manufacturer %03d", static_cast<int>(code));
  return text;
}

// The expected list holds 113 + 4 = 117 codes, matching enumeratorCount 117 in the attribute row.
TEST_F(IdentityEnumerations, ManufacturerCodesRunFromOneTo113ThenFrom250To253) {
  std::vector<std::int32_t> expected;
  for (std::int32_t code = 1; code <= 113; ++code) expected.push_back(code);
  for (std::int32_t code = 250; code <= 253; ++code) expected.push_back(code);

  std::vector<std::int32_t> values;
  for (const CDDEnumerator& e : manufacturers()) {
    // value_or(-1) turns an enumerator without a value into -1, which matches no expected code.
    values.push_back(e.getValue().value_or(-1));
    ASSERT_NE(e.getHelp(), nullptr) << "code " << values.back();
    EXPECT_EQ(e.getHelp()->str(), "") << "code " << values.back();
  }
  EXPECT_EQ(values, expected);
  // The enumeration's max index is 0 and its default is code 17.
  EXPECT_EQ(m_manufacturer->getTypeInfo()->getMaxEnumIndex(), 0);
  ASSERT_NE(m_manufacturer->getTypeInfo()->getDefaultValue(), nullptr);
  EXPECT_TRUE(sameVariant(*m_manufacturer->getTypeInfo()->getDefaultValue(), CDDCommonVariant(17)));
}

// No maker but the module's own vendor is named: the default code 17 carries
// the vendor name the module reports, the other makers' codes a neutral
// name, and codes 5, 18 and 22 one and the same text.
TEST_F(IdentityEnumerations, ManufacturerTextsNameOnlyTheOwnVendor) {
  // A repeated code would overwrite its map entry, so the size check of 117 also proves that every
  // code is distinct.
  std::map<std::int32_t, std::string> text;
  for (const CDDEnumerator& e : manufacturers()) {
    text[e.getValue().value_or(-1)] = e.getDescription()->str();
  }
  ASSERT_EQ(text.size(), 117u);

  // The default code's text must equal whatever the module itself reports as vendor name.
  EXPECT_EQ(text[17], vendorName());
  EXPECT_EQ(text[17], "Quorlin");
  EXPECT_EQ(text[5], "Manufacturer 005");
  EXPECT_EQ(text[18], text[5]);
  EXPECT_EQ(text[22], text[5]);
  for (std::int32_t code = 1; code <= 113; ++code) {
    // Code 17 holds the vendor name and codes 18 and 22 reuse code 5's text, so all three skip the
    // neutral-name check.
    if (code == 17 || code == 18 || code == 22) continue;
    EXPECT_EQ(text[code], neutralName(code)) << "code " << code;
  }
  std::set<std::string> distinct;
  for (const auto& [code, description] : text) distinct.insert(description);
  // 117 texts, with code 5's text used three times, leave 117 - 2 = 115 distinct descriptions.
  EXPECT_EQ(distinct.size(), 115u) << "only codes 5, 18 and 22 share a text";

  EXPECT_EQ(text[250],
            "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  "
            "|es|No utilizado"_t);
  EXPECT_EQ(text[251], "None  |de|Kein  |fr|Aucun  |it|Non previsto  |es|Sin");
  EXPECT_EQ(text[252], "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido");
  EXPECT_EQ(text[253], "Special  |de|Sonder  |fr|Spécial  |it|Speciale  |es|Especial"_t);
}

// The diagnosis bits in the order they are put; the four bytes read as one
// number, first byte most significant, so bit 7 of the first byte is the
// sign bit. The help has languages only where listed.
struct DiagnosisBit {
  // Written unsigned so that 0x80000000 can be spelled out; it is converted to int32 for the
  // comparison.
  std::uint32_t value;
  const char* helpLanguages;  // markers of the help, "" for the empty help
};
// 17 entries: 0x00000000, the eight bits of the first byte, seven bits of the second byte
// (0x00800000 is absent), and 0x00000080.
constexpr DiagnosisBit kDiagnosisBits[] = {
    {0x00000000, ""},         {0x01000000, ""}, {0x02000000, ""},     {0x04000000, ""},
    {0x08000000, ""},         {0x10000000, ""}, {0x20000000, "|es|"}, {0x40000000, ""},
    {0x80000000, "|it||es|"}, {0x00010000, ""}, {0x00020000, ""},     {0x00040000, "|es|"},
    {0x00080000, "|es|"},     {0x00100000, ""}, {0x00200000, ""},     {0x00400000, ""},
    {0x00000080, ""},
};

// Joins the parsed markers in order, e.g. "|it||es|" for a help text with Italian and Spanish
// parts.
std::string markersOf(const CStrPP* text) {
  std::string markers;
  for (const auto& m : variable_test::parseMultiLanguage(text->str()).markers) markers += m.marker;
  return markers;
}

TEST_F(IdentityEnumerations, TheDiagnosisCarriesItsSeventeenBitsInOrder) {
  const std::vector<CDDBitEnumerator> bits = bitsOf("phys_diagnosis");
  ASSERT_EQ(bits.size(), std::size(kDiagnosisBits));
  for (std::size_t i = 0; i < bits.size(); ++i) {
    const DiagnosisBit& want = kDiagnosisBits[i];
    const std::string where = "bit " + std::to_string(i + 1) + " (" + hex(want.value) + ")";
    // The cast maps 0x80000000 to -2147483648, the value bits[8] is checked for below.
    EXPECT_EQ(bits[i].getValue(), static_cast<std::int32_t>(want.value)) << where;
    ASSERT_NE(bits[i].getDescription(), nullptr) << where;
    EXPECT_EQ(markersOf(bits[i].getDescription()), "|de||fr||it||es|") << where;
    ASSERT_NE(bits[i].getHelp(), nullptr) << where;
    EXPECT_EQ(markersOf(bits[i].getHelp()), want.helpLanguages) << where;
    if (*want.helpLanguages != '\0') {
      // A help text with languages starts with "  |", meaning its default part is empty.
      EXPECT_EQ(bits[i].getHelp()->str().rfind("  |", 0), 0u) << where << ": empty default text";
    } else {
      EXPECT_EQ(bits[i].getHelp()->str(), "") << where;
    }
    ASSERT_NE(bits[i].getMethod(), nullptr) << where;
    // The method is present but equal to a default-constructed definition.
    EXPECT_TRUE(*bits[i].getMethod() == CDDDefinition()) << where << ": empty method";
  }
  EXPECT_EQ(bits[8].getValue(), -2147483647 - 1);
  EXPECT_EQ(bits[8].getHelp()->str(),
            "  |it|Autocompensazione errata.  |es|Error en la autocompensación."_t);
  EXPECT_EQ(bits[0].getDescription()->str().rfind("Status OK  |de|", 0), 0u);
}

// mask[i] must equal diagnosis[i + 1], so the mask drops exactly the zero-valued first entry and
// keeps the order of the rest.
TEST_F(IdentityEnumerations, TheMaskCarriesTheSameBitsWithoutStatusOk) {
  const std::vector<CDDBitEnumerator> diagnosis = bitsOf("phys_diagnosis");
  const std::vector<CDDBitEnumerator> mask = bitsOf("phys_diagnosis_mask");
  ASSERT_EQ(mask.size(), 16u);
  for (std::size_t i = 0; i < mask.size(); ++i) {
    EXPECT_TRUE(mask[i] == diagnosis[i + 1])
        << "mask bit " << i + 1 << " (" << hex(static_cast<std::uint32_t>(mask[i].getValue()))
        << ")";
  }
}

TEST_F(IdentityEnumerations, NeitherBitSetHoldsTheUnusedBit0x00800000) {
  for (const char* name : {"phys_diagnosis", "phys_diagnosis_mask"}) {
    std::set<std::int32_t> values;
    for (const CDDBitEnumerator& b : bitsOf(name)) values.insert(b.getValue());
    EXPECT_EQ(values.count(0x00800000), 0u) << name;
    // The set has as many entries as the list only if no value repeats; bitsOf fetches a fresh
    // variable for the count.
    EXPECT_EQ(values.size(), bitsOf(name).size()) << name << ": a bit put twice";
  }
}

// Blanks that belong to the texts: three before the Spanish part of one
// description, a trailing blank after the Spanish part of three.
TEST_F(IdentityEnumerations, DiagnosisDescriptionsKeepTheirOddBlanks) {
  // -2147483647 - 1 gives INT32_MIN without writing 2147483648, a literal that does not fit int
  // before negation.
  const std::set<std::int32_t> trailingBlank = {-2147483647 - 1, 0x00080000, 0x00400000};
  for (const CDDBitEnumerator& b : bitsOf("phys_diagnosis")) {
    const std::string& text = b.getDescription()->str();
    const std::string where = hex(static_cast<std::uint32_t>(b.getValue()));
    // A description ends in a blank exactly when its value is one of the three listed.
    EXPECT_EQ(text.back() == ' ', trailingBlank.count(b.getValue()) == 1) << where << ": " << text;
    // The three-blank run before the Spanish marker occurs only in bit 0x02000000's description.
    EXPECT_EQ(text.find("   |es|") != std::string::npos, b.getValue() == 0x02000000)
        << where << ": " << text;
  }
}

}  // namespace
}  // namespace variables_identity_enumerations_test
