// The texts of the physical block's manufacturer, identity, diagnosis and
// administration parameters: the multi-language format with its few odd
// blanks, the languages every label and help carries, and the bytes a host
// receives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/Text.h"
#include "tests/VariableTestSupport.h"

namespace variables_identity_texts_test {
namespace {

using ::testing::IsEmpty;
using variable_test::kDisabled;

constexpr const char* kIdentityVariables[] = {
    "phys_manufacturer_id",
    "phys_device_id",
    "phys_serial_num",
    "phys_diagnosis",
    "phys_diagnosis_mask",
    "phys_diagnosis_extension",
    "phys_diagnosis_extension_mask",
    "phys_device_certification",
    "phys_security_locking",
    "phys_factory_reset",
    "phys_descriptor",
    "phys_message",
    "phys_install_date",
};

// The one marker with three blanks before it, per text; none elsewhere.
std::string_view threeBlankMarker(std::string_view variable, std::string_view place) {
  if (place == "label") {
    if (variable == "phys_diagnosis") return "|it|";
    if (variable == "phys_diagnosis_mask") return "|de|";
    if (variable == "phys_diagnosis_extension_mask") return "|es|";
  }
  if (place == "bit 0x02000000 description") return "|es|";
  return {};
}

class IdentityTexts : public variable_test::VariableRequests {};

TEST_F(IdentityTexts, EveryTextKeepsTheMultiLanguageFormat) {
  for (const char* name : kIdentityVariables) {
    auto variable = request(name, kDisabled);
    for (const variable_test::PlacedText& t : variable_test::textsOf(*variable)) {
      EXPECT_THAT(variable_test::formatFaults(t.text, threeBlankMarker(name, t.place)), IsEmpty())
          << name << " " << t.place << ": \"" << t.text << "\"";
    }
  }
}

// Labels and help texts carry all four further languages after a default
// text, which never ends in a blank.
TEST_F(IdentityTexts, EveryLabelAndHelpCarriesAllFiveLanguages) {
  for (const char* name : kIdentityVariables) {
    auto variable = request(name, kDisabled);
    for (const auto& [place, text] :
         {std::pair{"label", variable->getLabel()}, std::pair{"help", variable->getHelp()}}) {
      ASSERT_NE(text, nullptr) << name << " " << place;
      std::string markers;
      for (const auto& m : variable_test::parseMultiLanguage(text->str()).markers) {
        markers += m.marker;
      }
      EXPECT_EQ(markers, "|de||fr||it||es|") << name << " " << place << ": " << text->str();
      const std::string defaultPart = text->str().substr(0, text->str().find('|'));
      EXPECT_NE(defaultPart.find_first_not_of(' '), std::string::npos) << name << " " << place;
      EXPECT_NE(text->str().back(), ' ') << name << " " << place;
    }
  }
}

TEST_F(IdentityTexts, TextsArriveWholeAsWindows1252Bytes) {
  EXPECT_EQ(request("phys_diagnosis_mask", kDisabled)->getLabel()->str(),
            "Diagnosis Mask   |de|Diagnosemaske  |fr|Masque de diagnostic  |it|Maschera di "
            "diagnostica  |es|M\xE1scara de diagn\xF3stico");
  EXPECT_EQ(request("phys_descriptor", kDisabled)->getLabel()->str(),
            "Descriptor  |de|Beschreibung  |fr|Description  |it|Descrizione  |es|Descripci\xF3n");
  // The help's default part keeps the runs of three blanks it was wrapped with.
  EXPECT_EQ(request("phys_serial_num", kDisabled)
                ->getHelp()
                ->str()
                .rfind("Uniquely identifies the Field Device. Therefore, this variable cannot   be "
                       "modified by the Host.  |de|Identifiziert das Feldger\xE4t ",
                       0),
            0u);
}

}  // namespace
}  // namespace variables_identity_texts_test
