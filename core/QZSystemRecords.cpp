/*
 * Implements equality for export definitions and the reset helpers for the record types. Equality
 * compares tuples of references built by ComparedFields, element by element.
 */
#include "core/QZSystemRecords.h"

#include <tuple>

namespace {

// Every field but the table of contents, the temporary include options and the build events.
auto ComparedFields(const TQZExportDefinition& d)
{
    // A field added to TQZExportDefinition is ignored by operator== until it is listed here; both
    // sides use this same list in the same order.
    return std::tie(d.ExportKind, d.IncludeOptions, d.CompleteStatus, d.SelectionOnly, d.Display, d.DebugHTML,
                    d.CHMExportFileName, d.CHMExportSkin, d.CHMDeleteTemp, d.HTMLExportFileName,
                    d.HTMLExportSkin, d.HTMLDeleteTargetFolder, d.PDFExportFileName, d.PDFExportTemplate,
                    d.PDFHighlightHotspots, d.PDFExportComments, d.PDFExportCommentsDate, d.HXSExportFileName,
                    d.HXSExportSkin, d.HXSBuildHWProj, d.HXSDeleteTemp, d.RTFExportFileName,
                    d.RTFExportTemplate, d.EBookExportFileName, d.EBookExportSkin, d.EBookDeleteTemp,
                    d.EPUBExportFileName, d.EPUBDeleteTemp, d.MOBIExportFileName, d.MOBIDeleteTemp,
                    d.XMLExportFileName, d.XMLDeleteTemp, d.Variables, d.PrintStyle, d.PrintTemplate,
                    d.PrintColoredLinks, d.PrintAllTextBlack, d.PrintInsertSeeAlso, d.PrintInsertSeeAlsoStyle,
                    d.PrintEvenPages, d.PrintOddPages, d.PrintPageRange, d.PrintCutmarks);
}

} // namespace

bool operator==(const TQZExportDefinition& a, const TQZExportDefinition& b)
{
    return ComparedFields(a) == ComparedFields(b);
}

// Unlike the member initialisers, which leave ImageAutosize false and ImageZoom 0, this turns
// autosize on and sets the zoom to 100.
void TQZNewImageDefinition::SetDefaults()
{
    Filename.clear();
    ImageAlignment = 0;
    ImagePadding = TQZRect();
    ImageTransparent = false;
    ImageID.clear();
    ImageTitle.clear();
    ImageCaption.clear();
    ImageAutosize = true;
    ImageZoom = 100;
    ImageFlexWidth = false;
    ImageStyleClass.clear();
    ImageHtmlClass.clear();
    TextStyleNo = 0;
    FigureListInclude = false;
}

void InitExportMessageSet(TQZExportMessageSet& Set)
{
    // Replaces every counter and the message text with the struct's default values.
    Set = TQZExportMessageSet();
}

void InitExportDefinition(TQZExportDefinition& Def)
{
    Def = TQZExportDefinition();
}
