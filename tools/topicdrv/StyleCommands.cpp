/*
 * Applies a project's style classes to a stored document, then prints the styles that result.
 * ApplyStyles opens the project read-only and loads the document. It fills three string lists from
 * the project's text, table and image style collections. It then updates the document's styles,
 * and after that its tables and pictures, in screen or print mode. PrintStyles writes one line for
 * each text, paragraph and list style, then one for each table and each non-text link that has an
 * image style class.
 */
#include "tools/topicdrv/Command.h"

#include "core/delphi/StringList.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"
#include "project/styles/QZStyleClassCollection.h"
#include "richtext/model/QZRVTableItemInfo.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"
#include "topic/QZTopicDocument.h"

#include <QFileInfo>

namespace {

// Quotes a name so that an empty name still shows up as "".
QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void PrintStyles(TQZTopicDocument& document, QTextStream& out)
{
    const rv::TRVStyle& style = document.Style();
    // Text styles print their name, font, size, bold and italic flags, colour and next style;
    // paragraph styles print alignment as a number, indents, spacing and next paragraph style.
    for (int index = 0; index < style.TextStyles().Count(); ++index) {
        const rv::TFontInfo& font = style.TextStyles()[index];
        out << "text " << index << " " << Quoted(font.StyleName) << " " << font.FontName << " " << font.Size
            << (font.Style.Contains(rv::fsBold) ? " bold" : "")
            << (font.Style.Contains(rv::fsItalic) ? " italic" : "") << " color=" << font.Color
            << " next=" << font.NextStyleNo << "\n";
    }
    for (int index = 0; index < style.ParaStyles().Count(); ++index) {
        const rv::TParaInfo& para = style.ParaStyles()[index];
        out << "para " << index << " " << Quoted(para.StyleName) << " align=" << int(para.Alignment)
            << " left=" << para.LeftIndent << " first=" << para.FirstIndent << " before=" << para.SpaceBefore
            << " after=" << para.SpaceAfter << " next=" << para.NextParaNo << "\n";
    }
    for (int index = 0; index < style.ListStyles().Count(); ++index)
        out << "list " << index << " " << Quoted(style.ListStyles()[index].StyleName) << "\n";
    for (rv::TCustomRVItemInfo* item : document.GetFullItemList(QString())) {
        if (auto* table = dynamic_cast<rv::TRVTableItemInfo*>(item)) {
            // Tables print the style class read through TQZRVTableProperties, with best width,
            // border width and cell padding.
            out << "table " << Quoted(TQZRVTableProperties(*table).Styleclass())
                << " width=" << table->BestWidth << " border=" << table->BorderWidth
                << " padding=" << table->CellPadding << "\n";
        } else if (TQZLink::IsNonTextLink(*item) && !static_cast<TQZLink*>(item)->ImageStyleClass.isEmpty()) {
            const auto& link = static_cast<const TQZLink&>(*item);
            out << "picture " << Quoted(link.ImageStyleClass) << " fixed=" << link.ImageFixedWidth << "x"
                << link.ImageFixedHeight << " flex=" << link.FlexWidth << " zoom=" << link.PictureZoom
                << " border=" << int(link.ImageBorderStyle) << "/" << link.ImageBorderWidth << "\n";
        }
    }
}

int ApplyStyles(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // "--print" may appear anywhere, and every copy is removed before the file names are counted;
    // e.g. "a.rvf --print p.xml" leaves two files.
    const bool print = arguments.contains(QLatin1String("--print"));
    QStringList files = arguments;
    files.removeAll(QStringLiteral("--print"));
    if (files.size() != 2) {
        err << "apply-styles: <rvf-file> <project-file> [--print]\n";
        return 2;
    }
    TQZXmlDAL store;
    // The project path is made absolute before opening; any result other than qzrcOk ends the
    // command with 1 and the store's last error.
    if (store.ProjectOpen(QFileInfo(files[1]).absoluteFilePath(), TQZProjectOpenFlags{qzofReadOnly},
                          QString()) != qzrcOk) {
        err << "topicdrv: " << store.LastError() << "\n";
        return 1;
    }
    TQZTopicDocument document;
    LoadDocumentFile(document, files[0]);
    delphi::TStringList styles;
    delphi::TStringList tables;
    delphi::TStringList images;
    TQZProjectDescriptor& project = store.Project();
    // For each collection, the style templates are rebuilt before the list is filled from them.
    for (const auto& [collection, list] :
         {std::pair{&project.Styles(), &styles}, std::pair{&project.TableStyles(), &tables},
          std::pair{&project.ImageStyles(), &images}}) {
        collection->RebuildStyleTemplates();
        collection->FillStyleListW(*list, false);
    }
    // The same mode is passed to both updates, so styles, tables and pictures all follow the same
    // screen or print choice.
    const TQZRVStyleMode mode = print ? smPrint : smScreen;
    // Text and paragraph styles are updated before tables and pictures.
    document.UpdateStyles(&styles, mode);
    document.UpdateTablesAndPictures(&tables, &images, mode);
    PrintStyles(document, out);
    return 0;
}

const Command kStyleCommands[] = {
    {"apply-styles",
     "<rvf-file> <project-file> [--print]   the project's style classes applied to the document's styles, "
     "tables "
     "and pictures",
     2, 3, ApplyStyles},
};

} // namespace

std::span<const Command> StyleCommands()
{
    return kStyleCommands;
}
