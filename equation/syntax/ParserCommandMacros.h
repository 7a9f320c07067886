#pragma once

#include "equation/syntax/ParserLexemes.h"

#include <QList>
#include <QString>

// A macro's definition with its parameters' texts in place.
struct TMacroExpansion
{
    QString Text;
    QList<TMacroParamSpan> ParamSpans;
};

// Copies ADefinition with "#1" to "#9" replaced by the raw parameter texts (nothing for a
// parameter not given) and "%" comments dropped; an escaped character stays as it is.
// Any other "#" is error 30 with the whole definition at APosition.
TMacroExpansion SubstituteMacroParams(const QString& ADefinition, const QList<TParserParam>& AParams,
                                      int APosition);
