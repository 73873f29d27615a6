// The 70 method attribute functions over one table: label, help, the one
// class flag, access, validity and the attributes-available mark.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/core_test_support.h"
#include "tests/methods_test_support.h"

namespace methods_attributes_test {
namespace {

using methods_test::MethodHost;

// The ten flags a method function clears before it sets its own.
constexpr enumDDMethodClass kClearedFlags[] = {
    DDClass_Flag2,  DDClass_Flag15, DDClass_DeviceParameter, DDClass_Dynamic, DDClass_Diagnostic,
    DDClass_Flag11, DDClass_Flag16, DDClass_Flag13,          DDClass_Flag18,  DDClass_Local};

// Every method named here must report DDAccess_Offline; every other method is expected to report
// DDAccess_Online.
const std::set<std::string> kOffline = {"meth_pre_edit_manu_unit_display",
                                        "meth_changed_manu_unit_display_ORV",
                                        "meth_pre_edit_manu_mode_ORV",
                                        "meth_changed_manu_mode_ORV",
                                        "meth_set_pv_upper_limit",
                                        "method_manu_mode_remember",
                                        "CommError_IgnoreAllErrors",
                                        "CommError_CheckAllErrors",
                                        "CommError_DefaultHandling",
                                        "std_NodeAddress",
                                        "std_LoadinDevice",
                                        "std_LoadinPC",
                                        "std_Funktionsleiste",
                                        "std_Statuszeile",
                                        "std_Update"};
// These three methods have DDClass_Flag2 as their only set flag among kClearedFlags. Every other
// method must have exactly DDClass_DeviceParameter set instead.
const std::set<std::string> kClass2 = {"pre_read_download_variables", "pre_write_upload_variables",
                                       "pre_write_upload_variables_lock"};
// A listed name must carry help with exactly this text, and a name missing here must have no help
// at all. The three empty entries therefore mean help that is set but empty, which is not the same
// as no help.
const std::map<std::string, std::string> kHelp = {
    {"CommError_IgnoreAllErrors", ""},
    {"CommError_CheckAllErrors", ""},
    {"CommError_DefaultHandling", ""},
    {"method_set",
     "Transfer: Transfers the inputs to the field device  |de|\xDC"
     "bertragen: \xDC"
     "bertr\xE4gt "
     "Eingaben zum Feldger\xE4t.  |fr|Transf\xE9rer : transf\xE8re les entr\xE9"
     "es \xE0 "
     "l'appareil de terrain.  |it|Trasferisci: Trasferisce dati all'apparecchio di campo.  "
     "|es|Transferir: transfiere entradas al aparato de campo."}};
// Labels that show the exact texts: blanks, tabs, 1252 letters, odd ones.
const std::map<std::string, std::string> kLabels = {
    {"SEPARATOR", " "},
    {"method_manu_mode_remember", ""},
    {"meth_set_pv_upper_limit", "Set PV upper limit"},
    {"std_Save",
     "&Save \tCtrl+S  |de|&Speichern\tStrg+S  |fr|&Enregistrer\tCtrl+S  |it|Sal&va\tCtrl+S  "
     "|es|&Guardar\tCtrl+S"},
    {"method_phys_factory_reset_address",
     "Reset Address to '126'  |de|R\xFC"
     "cksetzen der Adresse auf '126'  |fr|Remise de "
     "l'adresse \xE0 '126'  |it|Riportare l'indirizzo su '126'  |es|Reponer direcci\xF3n a '126'"},
    {"method_delay_1s_ONLINE", "method_delay_1s"},
    {"GetNumericSoftwareRevision", "GetNumericSoftwareRevision"},
    {"pre_read_dependencies_level_1", " "},
    {"method_reset_general",
     "General reset  |de|Totalreset  |fr|Reset general  |it|Ripristino totale"},
};

// Each method id is calculated once in context 0 and checked attribute by attribute. The totals
// and the _ONLINE twin rule are checked only after the loop, once all labels are collected.
TEST_F(MethodHost, EveryMethodsAttributes) {
  std::map<std::string, int> labelKinds;
  std::map<std::string, std::string> labels;
  int methods = 0;
  for (const std::int32_t id : core_test::idsOfKind(DDKind_Method)) {
    const std::string name = kCatalogue[id].name();
    const auto object = host.calculateAttributes(0, name);
    // The dynamic_cast to a reference throws std::bad_cast if the object is not a CDDMethod, so a
    // wrongly typed item fails the test here.
    const auto& method = dynamic_cast<const CDDMethod&>(*object);
    // ASSERT rather than EXPECT, because the next line dereferences the label.
    ASSERT_NE(method.getLabel(), nullptr) << name;
    const std::string label = method.getLabel()->str();
    labels[name] = label;
    ++labelKinds[label.empty() ? "empty" : label == " " ? "blank" : "text"];
    // Only the labels listed in kLabels are compared in full; all others are only counted by kind.
    if (kLabels.count(name)) {
      EXPECT_EQ(label, kLabels.at(name)) << name;
    }

    const auto help = kHelp.find(name);
    if (help == kHelp.end()) {
      EXPECT_EQ(method.getHelp(), nullptr) << name << ": no help call";
    } else {
      ASSERT_NE(method.getHelp(), nullptr) << name;
      EXPECT_EQ(method.getHelp()->str(), help->second) << name;
    }
    // Collects only the flags whose class info is true.
    std::set<std::int32_t> set;
    for (const enumDDMethodClass flag : kClearedFlags) {
      // Each of the ten flags must hold an explicit value, true or false, rather than being left
      // unset.
      EXPECT_TRUE(method.methodClass().getClassInfo(flag).has_value()) << name << " flag " << flag;
      if (method.methodClass().getClassInfo(flag).value_or(false)) set.insert(flag);
    }
    // Exactly one flag may be true. For example, pre_read_download_variables must give
    // {DDClass_Flag2} and std_Save must give {DDClass_DeviceParameter}.
    EXPECT_EQ(set,
              std::set<std::int32_t>{kClass2.count(name) ? DDClass_Flag2 : DDClass_DeviceParameter})
        << name;
    EXPECT_EQ(method.getAccess(), kOffline.count(name) ? DDAccess_Offline : DDAccess_Online)
        << name;
    EXPECT_EQ(method.getValidity(), true) << name;
    EXPECT_EQ(method.getAttributesAvailable(), true) << name;
    // A second calculation must compare equal to the first, so calculating attributes must not
    // depend on an earlier call.
    EXPECT_TRUE(*host.calculateAttributes(0, name) == *object) << name << ": asked twice";
    ++methods;
  }
  EXPECT_EQ(methods, 70);
  // Of the 70 labels, nine are a single blank and four are empty; the rest are text.
  EXPECT_EQ(labelKinds["blank"], 9);
  EXPECT_EQ(labelKinds["empty"], 4);
  // An _ONLINE twin carries its offline twin's label.
  for (const auto& [name, label] : labels) {
    // 7 is the length of "_ONLINE", so method_delay_1s_ONLINE is compared with method_delay_1s. If
    // the shorter name is missing, labels.at throws and the test fails.
    if (!name.ends_with("_ONLINE")) continue;
    EXPECT_EQ(label, labels.at(name.substr(0, name.size() - 7))) << name;
  }
  // No error may be recorded by the host across all 70 calculations.
  EXPECT_TRUE(host.errors().empty());
}

}  // namespace
}  // namespace methods_attributes_test
