#pragma once

// The JSON library: values, their member tables and item lists, the parser and the writers.
#include "core/json/JSONArray.h"
#include "core/json/JSONEnumerator.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONTableString2.h"
#include "core/json/JSONTokenizer.h"
#include "core/json/JSONTypes.h"
#include "core/json/JSONWriter.h"
