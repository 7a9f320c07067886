/*
 * Fills the generic editor from the compare tree's selection. LoadData marks the form as updating
 * and then takes one of two paths. With at most one entry selected, it loads that entry side by
 * side through LoadSide, which picks a page from the entry's kind and fills that side's controls.
 * With two or more entries, it only shows how many of them each side holds. Files go through
 * LoadFile, which reads the bytes from disk or from the project's baggage and shows them as a
 * picture or as read-only highlighted text. The last page any side sets is the one shown, and the
 * requested side's edit is selected and handed to the bridge.
 */
#include "editor/generic/uGenericEditor.h"

#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Format.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/Stream.h"
#include "editor/bridge/QZCommEditorsHelper.h"
#include "editor/generic/QZPictureView.h"
#include "editor/generic/uGenericEditorFrame.h"
#include "formats/QZPictureFiles.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZTextVariables.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZStyleClass.h"
#include "project/styles/QZStyleSet.h"
#include "session/SessionContext.h"
#include "session/StyleShortCut.h"
#include "shell/HtmlPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStringDecoder>

namespace {

// Text files: the lower-case extension with its dot occurs anywhere in this text.
const QString kTextExtensions = QStringLiteral(".txt.html.js.h.qz.css.xml.ini.asp.php.php3.php4.php5.php6");

// toHtmlEscaped replaces <, >, & and the double quote, so names and paths cannot break the HTML
// tables built below.
QString Escaped(const QString& AText)
{
    return AText.toHtmlEscaped();
}

// The bytes of a side's file: a name with a folder from disk, else from the project's
// baggage; nothing when it cannot be read.
QByteArray ReadSideFile(TQZDataAbstractionLayer& AStore, const QString& AFileName)
{
    // Either kind of slash marks a path on disk. An unreadable file and an empty one both come
    // back as an empty array, and LoadFile treats the two alike.
    if (AFileName.contains(u'/') || AFileName.contains(u'\\'))
        return platform::fs::readFile(AFileName).value_or(QByteArray());
    std::unique_ptr<delphi::TStream> stream;
    if (AStore.ReadBaggageFileStream(AFileName, stream) != qzrcOk || !stream)
        return QByteArray();
    // Rewinding makes ReadAll start at the first byte, whatever position the store left the stream
    // at.
    stream->SetPosition(0);
    return stream->ReadAll();
}

QString DecodeText(const QByteArray& ABytes)
{
    // encodingForData looks for a Unicode BOM; bytes without a BOM are decoded as UTF-8.
    QStringDecoder decoder(QStringDecoder::encodingForData(ABytes).value_or(QStringConverter::Utf8));
    return decoder.decode(ABytes);
}

} // namespace

void TFrmGenericEditor::LoadData(TNodeHandle ANode, int ASide, const std::vector<TNodeHandle>& ASelection)
{
    TQZCommEditorsHelper* bridge = TQZCommEditorsHelper::Instance();
    // The last-entered control is reset first, so when no edit gets chosen none stays registered
    // from the previous entry.
    bridge->SetLastEnteredControl(nullptr);
    FIsUpdating = true;
    // The guard's destructor runs on every exit, exceptions included. It clears FIsUpdating and
    // the Modified flag of every frame, so filling the controls leaves no frame marked Modified.
    // Because it lives to the end of the function, IsUpdating still reports true while the page
    // switches and the chosen edit is selected.
    struct Finish
    {
        TFrmGenericEditor& Editor;
        ~Finish()
        {
            Editor.FIsUpdating = false;
            for (TframeGenericEdit* frame : Editor.FEditors)
                frame->Modified = false;
        }
    } finish{*this};

    QWidget* chosen = nullptr;
    TPage page = tabInfo;
    // An empty selection still loads ANode; AOneSelected is true only for exactly one selected
    // entry.
    if (ASelection.size() < 2) {
        FCurrentNode = ANode;
        const TTreeData* node = FContext ? FContext->NodeData(ANode) : nullptr;
        // A node the context does not know gives a default-built TTreeData, which falls to the
        // default case of LoadSide.
        const TTreeData data = node ? *node : TTreeData();
        // Files start on the picture page. LoadFile changes it only for a side whose file is a
        // picture or a known text kind, so with no showable side the cleared picture page is
        // shown.
        if (data.NodeType == ntBaggageFile || data.NodeType == ntPathFile)
            page = tabPictureEdit;
        for (TframeGenericEdit* frame : FEditors) {
            // page is shared by reference, so the last side that sets it decides which page is
            // shown.
            QWidget* edit = LoadSide(*frame, data, page, ASelection.size() == 1);
            if (edit && frame->Column == ASide)
                chosen = edit;
        }
    } else {
        for (TframeGenericEdit* frame : FEditors) {
            int count = 0;
            for (const TNodeHandle handle : ASelection) {
                const TTreeData* data = FContext ? FContext->NodeData(handle) : nullptr;
                // Example: with three entries selected and two of them present on side 1, that
                // side reads "2 entries selected".
                count += data && data->Present(frame->Column) ? 1 : 0;
            }
            ShowCount(*frame, count);
        }
    }
    // The TPage values are used directly as stacked-widget indexes, so the enum order must match
    // the order of the pages.
    pgGenericEditor->setCurrentIndex(page);
    if (chosen) {
        // The other edits lose their selection before the chosen line edit selects all its text.
        ClearSelections(chosen);
        if (auto* line = qobject_cast<QLineEdit*>(chosen))
            line->selectAll();
        bridge->SetLastEnteredControl(chosen);
    }
}

void TFrmGenericEditor::ShowCount(TframeGenericEdit& AFrame, int ACount)
{
    // Only a count of exactly 1 takes the singular; 0 reads "0 entries selected".
    AFrame.lbInfo->setHtml(delphi::Format(
        ACount == 1 ? QStringLiteral("%d entry selected") : QStringLiteral("%d entries selected"), {ACount}));
}

QWidget* TFrmGenericEditor::LoadSide(TframeGenericEdit& AFrame, const TTreeData& AData, TPage& APage,
                                     bool AOneSelected)
{
    const int side = AFrame.Column;
    const auto index = size_t(side);
    // A side counts as enabled only when it has a store and the entry exists on it. Editing
    // additionally needs the store to allow changes to the project.
    const bool enabled = AFrame.DAL && AData.Present(side);
    const bool canModify = AFrame.DAL && AFrame.DAL->ProjectCanModify();
    QLineEdit* single = AFrame.edSingleEditCaption;
    // Shared by all single-edit kinds. A side without the entry shows a disabled, blank edit. Its
    // read-only state depends only on canModify, not on the entry's ReadOnly flag. The edit is
    // returned for selection only when the side is enabled.
    const auto showSingle = [&](const QString& ACaption, const QString& AText) {
        APage = tabSingleedit;
        AFrame.lbSingleEditCaption->setText(ACaption);
        single->setEnabled(enabled);
        single->setText(enabled ? AText : QString());
        single->setReadOnly(!canModify);
        AFrame.lbSingleEditInfo->clear();
        return enabled ? single : nullptr;
    };
    switch (AData.NodeType) {
    case ntTocItem: {
        QWidget* edit = showSingle(QStringLiteral("Caption:"), AData.Caption[index]);
        if (enabled)
            AFrame.lbSingleEditInfo->setHtml(TocEntryTable(AData, side));
        return edit;
    }
    case ntStyleItem: {
        // The Screen and Print edits show style sets 0 and 1. A style with a single set leaves
        // Print blank. An edit is read-only when the entry is read-only on this side or the
        // project cannot be modified.
        APage = tabDoubleEdit;
        AFrame.lbDoubleEditCaptionA->setText(QStringLiteral("Screen"));
        AFrame.lbDoubleEditCaptionB->setText(QStringLiteral("Print"));
        const TQZStyleClassItem* style = AData.DataInfoAs<TQZStyleClassItem>(side);
        const bool styleEnabled = enabled && style;
        for (QLineEdit* edit : {AFrame.EdDoubleEditCaptionA, AFrame.edDoubleEditCaptionB}) {
            edit->setEnabled(styleEnabled);
            edit->setReadOnly(AData.ReadOnly[index] || !canModify);
        }
        AFrame.EdDoubleEditCaptionA->setText(
            styleEnabled && style->StyleSetCount() > 0 ? style->StyleSets(0)->Style() : QString());
        AFrame.edDoubleEditCaptionB->setText(
            styleEnabled && style->StyleSetCount() > 1 ? style->StyleSets(1)->Style() : QString());
        AFrame.lbDoubleEditInfo->setHtml(
            styleEnabled
                ? delphi::Format(
                      QStringLiteral(
                          "<table><tr><td style=\"width:25%%\">Parent Style:</td><td>%s</td>"
                          "</tr><tr><td style=\"width:25%%\">Shortcut:</td><td>%s</td></tr></table>"),
                      {Escaped(style->ParentClass()), Escaped(ShortCutText(style->ShortCut()))})
                : QString());
        return styleEnabled ? AFrame.EdDoubleEditCaptionA : nullptr;
    }
    case ntBuildItem:
    case ntStringItem:
        // Build and string entries use their ID as the caption label.
        return showSingle(AData.ID, AData.Datastring[index]);
    case ntPathItem:
        return showSingle(QStringLiteral("Value:"), AData.Datastring[index]);
    case ntVariableItem: {
        const TQZVariableItem* variable = AData.DataInfoAs<TQZVariableItem>(side);
        // The name shows only on an enabled side; the value is blanked by showSingle when the side
        // is disabled.
        return showSingle(enabled && variable ? variable->Name() : QString(),
                          variable ? variable->Value() : QString());
    }
    case ntBaggageFile:
    case ntPathFile:
        // LoadFile picks the page itself, and there is no edit to select.
        LoadFile(AFrame, AData, APage);
        return nullptr;
    case ntStatusItem:
    case ntHelpContext:
        APage = tabInfo;
        AFrame.lbInfo->setHtml(delphi::Format(QStringLiteral("%d entries selected"), {AOneSelected ? 1 : 0}));
        return nullptr;
    case ntAll:
    case ntTopicFile:
        APage = tabInfo;
        return nullptr;
    default:
        APage = tabInfo;
        // The count is 1 or 0, depending on whether exactly one entry is selected.
        ShowCount(AFrame, AOneSelected ? 1 : 0);
        return nullptr;
    }
}

QString TFrmGenericEditor::TocEntryTable(const TTreeData& AData, int ASide) const
{
    const TQZTopicRef* item = AData.DataInfoAs<TQZTopicRef>(ASide);
    if (!item)
        return QString();
    // Example: with Domain "X" and HRef "a.htm" the link target is "X:a.htm"; with an empty Domain
    // it is "TOPICS:a.htm".
    const QString target = item->Domain().isEmpty() ? QStringLiteral("TOPICS:") + item->HRef()
                                                    : item->Domain() + u':' + item->HRef();
    // In the format string, %% yields a literal percent sign in the width style.
    return delphi::Format(
        QStringLiteral("<table><tr><td style=\"width:25%%\">HREF:</td><td><a href=\"%s\">%s</a></td></tr>"
                       "<tr><td style=\"width:25%%\">ID:</td><td>%s</td></tr>"
                       "<tr><td style=\"width:25%%\">Modified:</td><td>%s</td></tr>"
                       "<tr><td style=\"width:25%%\">Builds:</td><td>%s</td></tr>"
                       "<tr><td style=\"width:25%%\">Status:</td><td>%s</td></tr></table>"),
        {Escaped(target), Escaped(item->HRef()), QString::number(item->ID()),
         Escaped(delphi::DateTimeToStr(item->Modified())), Escaped(AData.Build[size_t(ASide)]),
         Escaped(AData.Status[size_t(ASide)])});
}

void TFrmGenericEditor::LoadFile(TframeGenericEdit& AFrame, const TTreeData& AData, TPage& APage)
{
    // Everything is cleared first, so a missing side or an unreadable file shows empty controls
    // instead of the previous entry's content.
    AFrame.imgPIctureEdit->Clear();
    AFrame.edXMLEdit->clear();
    AFrame.SetHighlighter(clNone);
    const int side = AFrame.Column;
    if (!AFrame.DAL || !AData.Present(side))
        return;
    const QString& internal = AData.InternalFilename[size_t(side)];
    // Baggage entries pass their internal name through ExtractFileNameEx before the lookup. Path
    // files keep the internal name whole, so one that contains a folder is read from disk.
    const QString fileName = AData.NodeType == ntBaggageFile ? ExtractFileNameEx(internal) : internal;
    const QString extension = ExtractFileExtEx(fileName).toLower();
    // Every picture kind but segmented hypergraphics shows on the picture page.
    const TQZImageFileKind kind = GetImageFileKind(fileName);
    const bool picture = kind != ifkUnknown && kind != ifkSegmentedHypergraphic;
    // Example: "Help.CSS" gives ".css", which is in the list. A file with no extension, or one
    // like ".zip", returns here and leaves the page as it was.
    if (!picture && (extension.isEmpty() || !kTextExtensions.contains(extension)))
        return;
    // The page is set before reading, so an unreadable file still switches to its empty page.
    APage = picture ? tabPictureEdit : tabXMLEdit;
    const QByteArray bytes = ReadSideFile(*AFrame.DAL, fileName);
    if (bytes.isEmpty())
        return;
    if (picture) {
        // A file that is no picture shows nothing.
        delphi::TMemoryStream stream(bytes);
        LoadPictureFromStreamByKind(AFrame.imgPIctureEdit->Picture(), stream, fileName);
        AFrame.imgPIctureEdit->update();
        return;
    }
    // The highlighter is attached after the text is set, with the language taken from the
    // lower-case extension.
    AFrame.edXMLEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    AFrame.edXMLEdit->setPlainText(DecodeText(bytes));
    AFrame.SetHighlighter(CodeLanguageForExtension(extension));
}
