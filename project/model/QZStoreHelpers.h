#pragma once

// The free routines that the project store, the descriptor and the model collections share.
#include "project/model/QZConfigKeys.h"
#include "project/model/QZListHelpers.h"
#include "project/model/QZStorePathHelpers.h"
#include "project/model/QZTopicFileHelpers.h"
#include "project/model/QZTopicRefHelpers.h"
#include "project/model/QZVCSHelpers.h"
