/*
 * The snippet, figure caption and equation branches of the object edit command. Each one opens its
 * dialog through the context's dialog factory and returns false when the dialog is missing or not
 * confirmed. Its changes then run inside Replace. A snippet either goes in as a new embedded-topic
 * object or, when the dialog asks for no link, as a pasted copy of its rendered content. The
 * caption edit selects the rest of the paragraph first, so the caption object and its text are
 * replaced together. The equation edit changes an existing equation item in place or inserts a new
 * one.
 */
#include "core/QZStrUtils.h"
#include "core/delphi/MemoryStream.h"
#include "core/uQZCommonFiles.h"
#include "editor/topic/QZObjectEdit.h"
#include "editor/topic/QZSnippetReference.h"
#include "editor/topic/uTopicEditorFrame.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFDocument.h"
#include "topic/QZLink.h"
#include "topic/QZRVNormalize.h"
#include "topic/view/QZRichView.h"
#include "topic/view/QZRichViewLinkControl.h"

namespace {

// The expression the equation editor starts from when the item is a text hyperlink (FLink null).
const QString kDefaultExpression = QStringLiteral("a = x + y");

} // namespace

// Returns false before any dialog when the item is a text hyperlink or the frame has no data
// store.
bool TQZObjectEdit::EditSnippet()
{
    TQZDataAbstractionLayer* store = FContext.Frame->DAL;
    if (!FLink || !store)
        return false;
    std::unique_ptr<IQZInsertSnippetDialog> dialog = FContext.Dialogs->CreateInsertSnippet(DialogContext());
    if (!dialog)
        return false;
    dialog->Init(*FLink, FReadOnly);
    if (dialog->ShowModal() != qzmrOk)
        return false;
    return Replace([&] {
        std::unique_ptr<TQZLink> link = NewLink();
        link->SetObjectType(otEmbeddedTopic);
        link->SetObjectDisplay(odCustomDraw);
        // INLINE is "0" when the dialog asks for the snippet's own paragraph and "1" otherwise;
        // file snippets set it to "0" again below.
        link->SetDataValue(QStringLiteral("INLINE"),
                           dialog->InsertPara() ? QStringLiteral("0") : QStringLiteral("1"));
        switch (dialog->SnippetKind()) {
        case skTopic:
            link->SetDataValue(QStringLiteral("T"), dialog->TopicID());
            break;
        case skRepository:
            // A repository target joins the project's repository name and the topic ID with "::",
            // so repository "Shared" and topic "intro" give "Shared::intro".
            link->SetDataValue(
                QStringLiteral("T"),
                QStringLiteral("%1::%2").arg(store->Project().RepositoryName(), dialog->RepositoryTopicID()));
            break;
        case skPDFFile:
        case skFile: {
            // Through the search path only the name part of the resolved file is stored; otherwise
            // the path is stored relative to the project.
            const QString file = dialog->UseSearchPath()
                                     ? ExtractFileNameEx(EnsureInSearchPath(dialog->FileName()))
                                     : MakeRelativePath(store->ProjectName(), dialog->FileName());
            link->SetDataValue(QStringLiteral("T"), QStringLiteral("file::") + file);
            link->SetDataValue(QStringLiteral("PAGERANGE"), dialog->PageRange());
            link->SetDataValue(QStringLiteral("INLINE"), QStringLiteral("0"));
            link->ClearPictures();
            break;
        }
        }
        // The remembered reference is the T value just set, for every snippet kind.
        SetLastSnippetReference(link->DataValue(QStringLiteral("T")));
        CheckLink(*link);
        // Without a link the snippet object is never placed; it serves only to supply the content
        // that InsertSnippetCopy pastes.
        if (dialog->InsertLink())
            return PutInPlace(std::move(link), false) != nullptr;
        return InsertSnippetCopy(*link);
    });
}

// Needs the snippet's control to be a rich view link control, else false. The content is restyled
// with the frame's text, table and image styles in the target's style mode, saved as RVF with the
// target's options and inserted at the selection as an edit.
bool TQZObjectEdit::InsertSnippetCopy(TQZLink& ASnippet)
{
    auto* control = dynamic_cast<TQZRichViewLinkControl*>(ASnippet.Control.get());
    if (!control)
        return false;
    TframeTopicEdit& frame = *FContext.Frame;
    TQZTopicDocument& document = FContext.View->Document();
    TQZTopicDocument& content = control->View().Document();
    content.UpdateStyles(&frame.Styles, document.StyleMode);
    content.UpdateTablesAndPictures(&frame.TableStyles, &frame.ImageStyles, document.StyleMode);
    delphi::TMemoryStream stream;
    rv::SaveRVFToStream(content.RVData(), stream, document.RVFOptions);
    // Rewinds so the insert reads the stream from its start.
    stream.SetPosition(0);
    if (!document.QZInsertRVFFromStreamEd(stream))
        return false;
    NormalizeRVData(document.RVData());
    return true;
}

bool TQZObjectEdit::EditFigureCaption()
{
    std::unique_ptr<IQZInsertFigureCaptionDialog> dialog =
        FContext.Dialogs->CreateInsertFigureCaption(DialogContext());
    if (!dialog || !FLink)
        return false;
    dialog->SetCaption(QStringLiteral("Edit Figure Caption"));
    dialog->SetObjectIDList(FContext.Frame->GetIDList(QString()));
    TQZTopicDocument& document = FContext.View->Document();
    // The selection runs from the caption object to its paragraph's end; it supplies the initial
    // text and is what gets replaced.
    document.SelectCurrentItemUntilParaEnd(false, true, false);
    // The caption's text is what follows the caption object in its paragraph.
    const QString selected = Top().GetSelectedText();
    // Cuts the object's own text off the selection: "Figure 1 A bridge" with object text "Figure
    // 1" gives " A bridge". When the object's text isn't found, the whole selection is used.
    const int own = selected.indexOf(FLink->Text);
    const QString initial = own >= 0 ? selected.mid(own + FLink->Text.length()) : selected;
    dialog->Init(*FLink, initial, FReadOnly);
    if (dialog->ShowModal() != qzmrOk)
        return false;
    const QString text = dialog->CaptionText();
    // An unchanged text narrows the selection to the object alone, so the text after it stays
    // where it is.
    if (text == initial)
        document.SelectItem(FLink);
    return Replace([&] {
        std::unique_ptr<TQZLink> link = NewLink();
        dialog->ApplyToLink(*link);
        if (!PutInPlace(std::move(link), false))
            return false;
        // A changed text follows the new object in place of the old tail; an empty new text leaves
        // the old tail deleted.
        if (text != initial && !text.isEmpty())
            Top().InsertText(text);
        return true;
    });
}

bool TQZObjectEdit::EditEquation()
{
    std::unique_ptr<IQZEquationEditor> editor = FContext.Dialogs->CreateEquationEditor(DialogContext());
    if (!editor)
        return false;
    TQZRichView& view = *FContext.View;
    editor->SetCaption(QStringLiteral("Edit Equation"));
    if (FLink)
        editor->Init(*FLink, view);
    else
        editor->Init(kDefaultExpression);
    // OK on a read-only side returns before anything changes.
    if (editor->ShowModal() != qzmrOk || FReadOnly)
        return false;
    // The defaults change before Replace runs, so they persist even when the editor refuses the
    // change.
    editor->ChangeDefaults(view);
    return Replace([&] {
        if (!FLink)
            return Top().InsertItem(editor->GetNewItem(view));
        // A changed copy takes the equation's place, so the change passes the editor's gate
        // and undoes in one step.
        return Top().ModifyItem(TopItemNo(*FLink), [&editor](rv::TCustomRVItemInfo& AItem) {
            // The cast holds because the modified item is a copy of FLink, which is a TQZLink.
            auto& equation = static_cast<TQZLink&>(AItem);
            editor->ApplyToItem(equation);
            equation.UpdateDisplay();
        });
    });
}
