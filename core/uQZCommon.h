#pragma once

// The common utilities the project model and the topic document share.
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonHtml.h"
#include "core/uQZCommonText.h"
