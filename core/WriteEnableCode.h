#pragma once
// The write-enable access code, from the build setting DD_WRITE_ENABLE_CODE.
// The build hands it to the compiler without leading zeros
// (cmake/WriteEnableCode.cmake), so the literal is decimal.
constexpr int kWriteEnableCode = DD_WRITE_ENABLE_CODE_NUMBER;
static_assert(kWriteEnableCode >= 0 && kWriteEnableCode <= 9998);
