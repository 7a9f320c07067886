#pragma once

#include "core/delphi/DateTime.h"

// The date of every built-in file, fixed so that every build packs the same bytes; a
// project's schema older than this is replaced.
inline const delphi::TDateTime kBuiltInFilesDate = delphi::EncodeDate(2026, 12, 1);
