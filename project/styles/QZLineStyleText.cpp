/*
 * Reads style text into a horizontal line item, taking its width from a pixel height and its color
 * from a color declaration.
 */
#include "project/styles/QZLineStyleText.h"

#include "project/styles/QZAttrParser.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/QZXmlVocabulary.h"
#include "richtext/model/RVUnits.h"

void StyleTextToLineItem(const QString& AStyleText, rv::TRVBreakItemInfo& ALine)
{
    ALine.Style = AStyleText.isEmpty() ? rv::rvbs3d : rv::rvbsLine;
    ForEachDeclaration(AStyleText, [&ALine](quint32 ATagID, QStringView AValue) {
        // A height that fails to parse counts as 1 pixel; a color that fails to parse gives
        // clNone.
        if (ATagID == xa::Height)
            ALine.LineWidth = rv::PixelsToUnits(ParseIntDef(DeclarationBytes(AValue), 1));
        else if (ATagID == xa::Color)
            ALine.Color = StrToColorDef(DeclarationBytes(AValue), rv::clNone);
    });
}
