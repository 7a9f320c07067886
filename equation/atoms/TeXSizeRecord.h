#pragma once

#include "equation/foundations/TeXSize.h"

// A size as the 16-byte record of the atom-property exchange: the value, the five one-byte
// fields in declared order, and three bytes of padding.
constexpr int TeXSizeRecordBytes = 16;

void TeXSizeToRecord(const TTeXSize& ASize, char* ARecord);
TTeXSize TeXSizeFromRecord(const char* ARecord);
