#pragma once
// The module's resource numbers and version data. A shared library here
// carries no resources: the numbers are what the module-information object
// reports, and the version data is kept as one constant record.
#include <cstdint>

constexpr std::int32_t kResourceId = 101;  // reported; the module has no resource 101
constexpr std::int32_t kIconGroupId = 102;
constexpr std::int32_t kLogoBitmapId = 103;    // 128 x 147, 256 colours
constexpr std::int32_t kDeviceBitmapId = 104;  // 128 x 189, 256 colours
constexpr std::int32_t kVendorNameStringId = 1000;

struct ModuleVersionInfo {
  std::uint16_t fileVersion[4];
  std::uint16_t productVersion[4];
  std::uint16_t language;  // German
  std::uint16_t codePage;  // UTF-16
  const char* fileVersionText;
  const char* productVersionText;
  const char* fileDescription;
  const char* internalName;
  const char* originalFilename;
  const char* productName;
  const char* companyName;
  const char* legalCopyright;
  const char* legalTrademarks;
  const char* comments;
  const char* privateBuild;
  const char* specialBuild;
  const char* oleSelfRegister;  // present and empty: the module registers itself
};

constexpr ModuleVersionInfo kModuleVersionInfo = {
    .fileVersion = {1, 5, 153, 348},
    .productVersion = {1, 5, 153, 348},
    .language = 0x0407,
    .codePage = 0x04b0,
    .fileVersionText = "1,5,153,348",
    .productVersionText = "1,5,153,348",
    .fileDescription = "KSBPBAttrCalc",
    .internalName = "KSBQLPB15180101",
    .originalFilename = "KSBQLPB15180101.dll",
    .productName = "Kestrabuild generated DTM",
    .companyName = "Quorlin",
    .legalCopyright = "Copyright (C) 2015 Quorlin",
    .legalTrademarks = "",
    .comments = "",
    .privateBuild = "",
    .specialBuild = "",
    .oleSelfRegister = "",
};
