#pragma once

#include "core/delphi/FileStream.h"
#include "core/delphi/IODeviceStream.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/Stream.h"
