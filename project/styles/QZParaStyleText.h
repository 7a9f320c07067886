#pragma once

#include "richtext/model/RVParaInfo.h"

#include <QString>

// Applies style text to a paragraph style; its ModifiedProperties becomes
// exactly the set of properties the text named.
void StyleTextToParaInfo(const QString& AStyleText, rv::TParaInfo& AParaInfo);

// The style text of the marked properties; values equal to the defaults are
// left out unless AWriteDefaults is set. Lengths are written in pixels.
void ParaInfoToStyleText(const rv::TParaInfo& AParaInfo, bool AWriteDefaults, bool APageBreakBefore,
                         QString& AResult);
