#pragma once
// The module-information object: no state of its own; it answers from
// constants and from the module texts.
#include <cstdint>

#include "frame/IModuleInformation.h"

class CModuleInformation final : public IModuleInformation {
 public:
  std::int32_t GetFirstNumber() override;
  std::int32_t GetManufacturerId() override;
  std::int32_t GetResourceId() override;
  std::int32_t GetBitmapId() override;
  CStrPP GetVendorName() override;
  std::int32_t GetIdentNumber() override;
  std::int32_t GetIconId() override;
  std::int32_t GetSecondBitmapId() override;
  CStrPP GetDeviceName() override;
  CStrPP GetDescription() override;
  std::int32_t GetSecondNumber() override;
  CStrPP GetHelpFileName() override;
  CStrPP GetStandardItemName(std::int32_t role) override;
  CStrPP GetNamesWithValues() override;
  CStrPP GetValueForName(const CStrPP& name) override;
  CStrPP GetCommunicationItemName(std::int32_t index) override;
  CStrPP GetModulePathWithoutExtension() override;
  CStrPP GetModulePath() override;
  CStrPP GetVersionLabel() override;
  CStrPP GetModuleVersion() override;
  CStrPP GetSecondVersion() override;
  CStrPP GetTechnicalDescription() override;
  CStrPP GetBuildDate() override;
};

// Name/value tables: parallel, each ending with an empty text.
// The names whose value is not empty, in table order, joined by ",".
CStrPP namesWithValues(const char* const names[], const char* const values[]);
// The value of the first entry named name; "" when there is none.
CStrPP valueForName(const char* const names[], const char* const values[], const CStrPP& name);
