/*
 * Builds the export definition of one action from its stored settings: each setting read by name,
 * relative paths resolved against the project file of the outermost master, and a default for
 * every setting the kind uses that is missing. GetExportSettings fills the fields every kind
 * shares, then FillKindSettings adds those of the action's own kind. ExportFileName builds the
 * whole definition and then returns the one output field of the kind.
 */
#include "project/model/QZExportTaskActions.h"

#include "core/QZStrUtils.h"
#include "core/QZSystemTypes.h"
#include "core/delphi/FloatText.h"
#include "core/uQZCommonFiles.h"
#include "project/model/IQZProjectStore.h"
#include "project/model/QZPathReplacementList.h"
#include "project/model/QZProjectDescriptor.h"

#include <QCoreApplication>

// The settings of an action as the export reads them, each with the default
// of the action's kind.

namespace {

// The project file of the outermost master: the base of every relative setting.
QString topProjectFile(const IQZProjectStore& ADAL)
{
    return ADAL.Project().MasterProject()->ProjectName();
}

QString withExtension(const QString& AFileName, const QString& AExtension)
{
    // Cuts off the extension as ExtractFileExtEx reports it and appends AExtension, so "Help.prj"
    // with ".chm" gives "Help.chm" when ".prj" is the reported extension; "_manual.docx" gives
    // "Help_manual.docx".
    return AFileName.chopped(ExtractFileExtEx(AFileName).size()) + AExtension;
}

// The first of January 2000 as a day number.
constexpr int kFirstOf2000 = 36526;

bool isOne(const QString& AValue)
{
    // Only the exact text "1" counts as set; "true", " 1" or "01" all read as false.
    return AValue == QStringLiteral("1");
}

// An absolute default counts from nowhere; "Templates\pdf\..." lies in the program's folder.
QString defaultPDFTemplate()
{
    // The separators are backslashes, matching the other default paths built in this file.
    return IncludeTrailingSlash(QCoreApplication::applicationDirPath()) +
           QStringLiteral("Templates\\pdf\\Standard_manual.mnl");
}

} // namespace

QString TQZExportTaskActionItem::SkinName(const IQZProjectStore& ADAL) const
{
    // PDF and Word read "TEMPLATE"; every other kind, undefined included, reads "SKIN". A missing
    // setting reaches ExpandName as an empty name.
    const bool usesTemplate = FExportKind == qzekPDF || FExportKind == qzekWord;
    const QString setting = usesTemplate ? QStringLiteral("TEMPLATE") : QStringLiteral("SKIN");
    return PathReplacementList().ExpandName(topProjectFile(ADAL), GetPropertyKey(setting, QString()));
}

TQZExportDefinition TQZExportTaskActionItem::GetExportSettings(const IQZProjectStore& ADAL) const
{
    const QString projectFile = topProjectFile(ADAL);
    // The skin is always read from "SKIN" here, even for PDF and Word, whose template
    // FillKindSettings reads on its own.
    const QString skin =
        PathReplacementList().ExpandName(projectFile, GetPropertyKey(QStringLiteral("SKIN"), QString()));
    TQZExportDefinition definition;
    definition.ExportKind = FExportKind;
    const QString code = BuildCode();
    // The key joins the build code, so a code "3" reads "MAKE3INCLUDE"; when that setting is
    // missing, the default comes from the code as a number, and toInt gives 0 for a code that is
    // not numeric.
    definition.IncludeOptions = GetPropertyKey(QStringLiteral("MAKE") + code + QStringLiteral("INCLUDE"),
                                               BuildCodeToIncludeOptions(code.toInt()));
    const QString skinIncludes =
        GetPropertyKey(QStringLiteral("MAKE") + code + QStringLiteral("INCLUDESKIN"), QString());
    // Skin includes are added only when both a skin and skin includes are set: "a,b" and "c" give
    // "a,b,c".
    if (!skin.isEmpty() && !skinIncludes.isEmpty())
        definition.IncludeOptions += QLatin1Char(',') + skinIncludes;
    definition.CompleteStatus = GetCompleteStatus();
    definition.TOCName = GetPropertyKey(QStringLiteral("TABLE_OF_CONTENTS"), QString());
    FillKindSettings(definition, projectFile, skin);
    definition.BuildEventsBefore = GetBeforeBuildEvents();
    definition.BuildEventsAfter = GetAfterBuildEvents();
    // One "name=type=value" line per variable, each ending in CR LF, in the collection's order; no
    // variables leave the text empty.
    for (int i = 0; i < FVariables.Count(); ++i) {
        const TQZVariableItem* variable = FVariables.GetItem(i);
        definition.Variables += variable->Name() + QLatin1Char('=') + variable->VarType() + QLatin1Char('=') +
                                variable->Value() + QStringLiteral("\r\n");
    }
    return definition;
}

void TQZExportTaskActionItem::FillKindSettings(TQZExportDefinition& ADefinition, const QString& AProjectFile,
                                               const QString& ASkin) const
{
    // Output files are resolved with ExpandRelativePath, while templates go through the path
    // replacement list. GetPropertyKey gives the default for a missing or empty setting, so an
    // empty "OUTPUTFILE" also takes the kind's default.
    const auto outputFile = [&](const QString& ADefault) {
        return ExpandRelativePath(AProjectFile, GetPropertyKey(QStringLiteral("OUTPUTFILE"), ADefault));
    };
    const auto flag = [&](const char* AName, const char* ADefault) {
        return isOne(GetPropertyKey(QString::fromLatin1(AName), QString::fromLatin1(ADefault)));
    };
    const auto templateFile = [&](const QString& ADefault) {
        return PathReplacementList().ExpandName(AProjectFile,
                                                GetPropertyKey(QStringLiteral("TEMPLATE"), ADefault));
    };
    // The folder of the project file, used by the WebHelp and Word defaults, which lie in
    // subfolders of it.
    const QString projectFolder = ExtractFilePathEx(AProjectFile);
    switch (FExportKind) {
    case qzekCHM:
        ADefinition.CHMExportFileName = outputFile(withExtension(AProjectFile, QStringLiteral(".chm")));
        ADefinition.CHMExportSkin = ASkin;
        // A default of "1" makes the flag true unless the setting is stored with another value,
        // such as "0".
        ADefinition.CHMDeleteTemp = flag("DELETETEMP", "1");
        break;
    case qzekWebHelp:
        ADefinition.HTMLExportFileName = outputFile(projectFolder + QStringLiteral("HTML\\index.html"));
        ADefinition.HTMLExportSkin = ASkin;
        break;
    case qzekPDF:
        ADefinition.PDFExportFileName = outputFile(withExtension(AProjectFile, QStringLiteral(".pdf")));
        ADefinition.PDFExportTemplate = templateFile(defaultPDFTemplate());
        // With an empty default, comments are exported only when "EXPORTCOMMENTS" is stored as
        // "1".
        ADefinition.PDFExportComments = flag("EXPORTCOMMENTS", "");
        // A missing or non-numeric date falls back to kFirstOf2000.
        ADefinition.PDFExportCommentsDate = delphi::StrToIntDef(
            GetPropertyKey(QStringLiteral("EXPORTCOMMENTSDATE"), QString()), kFirstOf2000);
        break;
    case qzekVisualStudioHelp:
        ADefinition.HXSExportFileName = outputFile(withExtension(AProjectFile, QStringLiteral(".hxs")));
        ADefinition.HXSExportSkin = ASkin;
        ADefinition.HXSBuildHWProj = flag("BUILDHWPROJ", "0");
        // Temporary files are kept whenever the help project is built, whatever "DELETETEMP" says.
        ADefinition.HXSDeleteTemp = flag("DELETETEMP", "0") && !ADefinition.HXSBuildHWProj;
        break;
    case qzekWord:
        ADefinition.RTFExportFileName =
            outputFile(projectFolder + QStringLiteral("Manual\\") +
                       withExtension(ExtractFileNameEx(AProjectFile), QStringLiteral("_manual.docx")));
        // Word has no default template: an unset "TEMPLATE" passes an empty name to ExpandName.
        ADefinition.RTFExportTemplate = templateFile(QString());
        break;
    case qzekEBook:
        ADefinition.EBookExportFileName =
            outputFile(withExtension(AProjectFile, QStringLiteral("_Help.exe")));
        ADefinition.EBookExportSkin = ASkin;
        ADefinition.EBookDeleteTemp = flag("DELETETEMP", "1");
        break;
    case qzekEPUB:
        ADefinition.EPUBExportFileName = outputFile(withExtension(AProjectFile, QStringLiteral(".epub")));
        ADefinition.EPUBDeleteTemp = flag("DELETETEMP", "1");
        break;
    case qzekMOBI:
        ADefinition.MOBIExportFileName = outputFile(withExtension(AProjectFile, QStringLiteral(".mobi")));
        // MOBI always deletes its temporary files; no setting is read for it.
        ADefinition.MOBIDeleteTemp = true;
        break;
    // An undefined kind gets only the shared fields that GetExportSettings fills.
    default:
        break;
    }
}

// Computes every setting only to pick one field. EPUB, MOBI and any other kind not listed give an
// empty string, although FillKindSettings sets a file name for EPUB and MOBI.
QString TQZExportTaskActionItem::ExportFileName(const IQZProjectStore& ADAL) const
{
    const TQZExportDefinition definition = GetExportSettings(ADAL);
    switch (FExportKind) {
    case qzekCHM:
        return definition.CHMExportFileName;
    case qzekWebHelp:
        return definition.HTMLExportFileName;
    case qzekPDF:
        return definition.PDFExportFileName;
    case qzekVisualStudioHelp:
        return definition.HXSExportFileName;
    case qzekWord:
        return definition.RTFExportFileName;
    case qzekEBook:
        return definition.EBookExportFileName;
    default:
        return QString();
    }
}
