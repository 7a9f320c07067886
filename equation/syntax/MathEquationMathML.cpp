/*
 * Replaces the equation's content with a single content parsed from MathML; failures are reported
 * through AError and leave the content and FDisplayInline untouched.
 */
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLDocument.h"
#include "equation/syntax/MathMLParser.h"

bool TMathEquation::FromMathML(const QString& AMathML, QString& AError)
{
    AError.clear();
    TMathMLParser parser;
    parser.SetAllowEmptyMathML(false);
    try {
        QDomDocument document;
        bool replaced = false;
        if (!LoadMathMLDocument(document, AMathML, replaced, AError))
            return false;
        parser.ParseDocument(document);
    } catch (const EQZException& e) {
        AError = e.Message();
        return false;
    }
    FDisplayInline = parser.DisplayInline();
    SetContentList(mckSingle, parser.ExtractList(), QString());
    return true;
}
