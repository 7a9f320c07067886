/*
 * Flattens an atom to text recursively: pre-superscript, pre-subscript, body, superscript,
 * subscript, skipping absent scripts.
 */
#include "equation/foundations/MathAtom.h"

QString TMathAtom::ToText()
{
    QString text;
    for (TMathAtom* script : {FPreSuperscript, FPreSubscript}) {
        if (script)
            text += script->ToText();
    }
    text += BodyToText();
    for (TMathAtom* script : {FSuperscript, FSubscript}) {
        if (script)
            text += script->ToText();
    }
    return text;
}
