#pragma once

#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVListInfo.h"

#include <QByteArray>
#include <QString>

// Applies style text to a text style; its ModifiedProperties becomes exactly
// the set of properties the text named.
void StyleTextToFontInfo(QStringView AStyleText, rv::TFontInfo& AFontInfo);

// The style text of the marked properties; values equal to the defaults are
// left out unless AWriteDefaults is set.
void FontInfoToStyleText(const rv::TFontInfo& AFontInfo, bool AWriteDefaults, QString& AResult);

// The style text of a list level's marker font.
void ListLevelToStyleText(const rv::TRVListLevel& ALevel, QByteArray& AResult);
