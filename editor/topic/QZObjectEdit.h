#pragma once

#include "editor/topic/IQZObjectDialogFactory.h"

#include <QString>
#include <functional>
#include <memory>

namespace rv {
class TCustomRVItemInfo;
class TRVEditor;
} // namespace rv
class TQZLink;
class TQZRichView;
class TframeTopicEdit;

// Where one object is edited and what the command may call back.
struct TQZObjectEditContext
{
    TframeTopicEdit* Frame = nullptr;
    TQZRichView* View = nullptr;
    IQZObjectDialogFactory* Dialogs = nullptr;
    QString TopicID;
    // The editor's link check: whether the link's target exists.
    std::function<void(rv::TCustomRVItemInfo& AItem, bool& AValid)> VerifyLink;
    // A text command to the session ("CONFIG:Variables").
    std::function<void(const QString& ACommand)> SendCommand;
    // Messages name it as their sender.
    void* MessageSender = nullptr;
};

// One run of the object edit command: the dialog of the object's kind, filled from the
// object, and on OK a new object in place of the old one as one undoable step. The new
// object passes the editor's change gate like every edit, so a read-only or locked side
// keeps the old one.
class TQZObjectEdit
{
public:
    TQZObjectEdit(const TQZObjectEditContext& AContext, rv::TCustomRVItemInfo& AItem);

    // True when the document changed. Errors of the dialogs and the editor pass on.
    bool Execute();

private:
    bool EditLink();
    bool EditPicture();
    bool EditVideo();
    bool EditVariable();
    // The dialogs that fill a fresh object item; AAdjust changes it before it is put in place.
    bool EditSimple(std::unique_ptr<IQZSimpleObjectDialog> ADialog, const QString& ACaption,
                    const QString& AText, bool ARestoreStyle, const QString& AConfigCommand,
                    const std::function<void(TQZLink&)>& AAdjust);
    bool EditHtmlCode();
    bool EditComment();
    bool EditLinklist();
    bool EditSnippet();
    bool EditToggle();
    bool EditFigureCaption();
    bool EditEquation();

    // Pictures: the files (one a line) placed by the definition in place of the selection.
    bool ReplacePictures(const QString& AFiles, const TQZNewImageDefinition& ADefinition,
                         const TQZRVHotspotList* AHotspots);
    // A file name through the project's search path, the user asked to copy it there;
    // baggage files pass unchanged. Empty when the user declines.
    QString EnsureInSearchPath(const QString& AFile);
    // The snippet's content in place of the selection instead of the snippet itself.
    bool InsertSnippetCopy(TQZLink& ASnippet);
    // The toggle's icon files copied into the first search folder when the project lacks
    // them; the icon items before the toggle follow its icon.
    void CopyToggleIcons(IQZInsertToggleDialog& ADialog, rv::TCustomRVItemInfo& AToggle);
    // The icon picture (and a tab and a hanging indent for a new one) before the toggle.
    void PlaceToggleIcon(rv::TCustomRVItemInfo& AToggle, rv::TCustomRVItemInfo* AIcon);
    // The icon and its tab go; the paragraph's hanging indent is undone.
    void RemoveToggleIcon(rv::TCustomRVItemInfo& AToggle, rv::TCustomRVItemInfo& AIcon);
    // The caret paragraph's indents, as a paragraph style conversion.
    void SetParagraphIndents(int ALeftIndent, int AFirstIndent);

    TQZObjectDialogContext DialogContext() const;
    rv::TRVEditor& Top() const;
    int TopItemNo(const rv::TCustomRVItemInfo& AItem) const;
    // A new object item of the editor's current text style.
    std::unique_ptr<TQZLink> NewLink() const;
    // The object in place of the selection, measured; null when the editor refused it.
    TQZLink* PutInPlace(std::unique_ptr<TQZLink> ALink, bool ARestoreStyle);
    // A text hyperlink in place of the selection.
    rv::TCustomRVItemInfo* PutTextInPlace(const QString& AText, const QString& ATag, int AStyleNo,
                                          const std::function<void(rv::TCustomRVItemInfo&)>& AFill);
    void CheckLink(rv::TCustomRVItemInfo& AItem);
    // Runs the changes as one modify-item undo step inside one update of the editor.
    bool Replace(const std::function<bool()>& AChanges);

    TQZObjectEditContext FContext;
    rv::TCustomRVItemInfo& FItem;
    // Null for a text hyperlink.
    TQZLink* FLink;
    bool FReadOnly = false;
    int FTextStyleNo = 0;
};
