#pragma once

#include "core/QZSystemRecords.h"
#include "topic/QZRVHotspot.h"
#include "topic/QZVideoReference.h"

#include <QMargins>
#include <QString>
#include <QStringList>
#include <memory>

namespace delphi {
class TStrings;
}
namespace rv {
class TCustomRVItemInfo;
}
class TQZDataAbstractionLayer;
class TQZLink;
class TQZRichView;
class TQZStringList;

// What the object edit command asks of the edit dialogs: each dialog is filled from the
// object, shown modally, and on OK fills a fresh object that the command puts in place
// of the old one. A dialog never changes the document itself. A read-only dialog offers
// no OK.

// Modal results the command tells apart.
constexpr int qzmrOk = 1;
// The dialog's button that opens the project's configuration of its kind.
constexpr int qzmrConfigure = 4;

class IQZObjectDialog
{
public:
    virtual ~IQZObjectDialog() = default;
    virtual void SetCaption(const QString& ACaption) = 0;
    virtual int ShowModal() = 0;
};

// Links of every kind (topic, internet, file, figure, script, macro), shown as text,
// button or picture. AItem is an object item or a text hyperlink.
class IQZInsertLinkDialog : public IQZObjectDialog
{
public:
    virtual void Init(rv::TCustomRVItemInfo& AItem, const QString& ADefaultText, bool AReadOnly) = 0;
    // The style "Link" or "Text": the link becomes a text hyperlink.
    virtual bool IsTextStyle() const = 0;
    virtual QString Caption() const = 0;
    virtual void ApplyToLink(rv::TCustomRVItemInfo& AItem) = 0;
};

// The picture settings the picture dialog starts with; sizes in pixels.
struct TQZPictureDialogValues
{
    QString FileName;
    QString InitialDir;
    // The project name first, then the search-path folders.
    QStringList DefaultFolders;
    // 0 baseline, 1 left, 2 right.
    int Alignment = 0;
    QMargins Padding;
    QString ID;
    QString Title;
    QString Caption;
    double Zoom = 100;
    bool FlexWidth = false;
    QString HtmlClass;
    // The picture's image style class, offered among the side's image styles.
    QString ImageStyleClass;
    QStringList ImageStyles;
    bool FigureListInclude = false;
    const TQZRVHotspotList* Hotspots = nullptr;
};

class IQZOpenPictureDialog : public IQZObjectDialog
{
public:
    virtual void Init(const TQZPictureDialogValues& AValues, bool AReadOnly) = 0;
    // One file name a line.
    virtual QString FileName() const = 0;
    virtual TQZNewImageDefinition GetImageDefinition() const = 0;
    virtual bool AddToFigures() const = 0;
    // The hotspots as the user left them; null for none.
    virtual const TQZRVHotspotList* Hotspots() const = 0;
};

// Videos and Vistrel graphics: the file in the video field and a poster picture.
class IQZVideoDialog : public IQZObjectDialog
{
public:
    virtual void Init(TQZLink& ALink, TQZMediaFormat AFormat, bool AReadOnly) = 0;
    virtual QString VideoFile() const = 0;
    virtual void SetVideoFile(const QString& AFile) = 0;
    // Empty without a poster picture.
    virtual QString PreviewImageFile() const = 0;
    virtual void ApplyToLink(TQZLink& ALink) = 0;
    // The project's image styles, offered for the object's style class.
    virtual void SetImageStyles(const QStringList& AStyles) = 0;
};

class IQZInsertVariableDialog : public IQZObjectDialog
{
public:
    virtual void Init(const QString& ASelectedText, bool AIncludeStandard, bool AReadOnly) = 0;
    virtual QString SelectedVariable() const = 0;
};

// Anchors, text conditions, HTML code, comments, QR codes and link lists: filled from the
// object and written into a fresh one.
class IQZSimpleObjectDialog : public IQZObjectDialog
{
public:
    // The text of the selection or the object's, where the kind shows one.
    virtual void Init(TQZLink& ALink, const QString& AText, bool AReadOnly) = 0;
    virtual void ApplyToLink(TQZLink& ALink) = 0;
};

// The IDs of the topic for the dialogs that check an ID against them; the dialog owns it.
class IQZObjectIDListUser
{
public:
    virtual ~IQZObjectIDListUser() = default;
    virtual void SetObjectIDList(std::unique_ptr<TQZStringList> AList) = 0;
};

class IQZInsertCommentDialog : public IQZSimpleObjectDialog, public IQZObjectIDListUser
{
};

class IQZInsertLinklistDialog : public IQZSimpleObjectDialog
{
public:
    // The selection's paragraphs are all bullets; the dialog's bullets box is off.
    virtual void SetParaBullets(bool AParaBullets) = 0;
};

enum TQZSnippetKind
{
    skTopic,
    skRepository,
    skPDFFile,
    skFile
};

class IQZInsertSnippetDialog : public IQZObjectDialog
{
public:
    virtual void Init(TQZLink& ALink, bool AReadOnly) = 0;
    virtual TQZSnippetKind SnippetKind() const = 0;
    // Insert as a paragraph of its own (else inline).
    virtual bool InsertPara() const = 0;
    // Insert as a link (else a copy of the snippet's content).
    virtual bool InsertLink() const = 0;
    virtual QString TopicID() const = 0;
    virtual QString RepositoryTopicID() const = 0;
    // The PDF or other file, whether it is found through the search path, and the page
    // range of a PDF when one is chosen (empty for all pages).
    virtual QString FileName() const = 0;
    virtual bool UseSearchPath() const = 0;
    virtual QString PageRange() const = 0;
};

class IQZInsertToggleDialog : public IQZObjectDialog, public IQZObjectIDListUser
{
public:
    // AItem is the toggle (an object item or a text toggle, whose text is AText), a picture
    // that becomes one, or null for a new toggle.
    virtual void Init(TQZRichView& AEditor, rv::TCustomRVItemInfo* AItem, const delphi::TStrings& AStyles,
                      const delphi::TStrings& ATableStyles, const delphi::TStrings& AImageStyles,
                      const QString& AText, bool AReadOnly) = 0;
    virtual void ApplyToLink(rv::TCustomRVItemInfo& AItem) = 0;
    virtual bool IsPictureToggle() const = 0;
    virtual QString Caption() const = 0;
    // The icon choice: 0 none, then the built-in sets, the last entry the custom icons.
    virtual int TextIcon() const = 0;
    virtual int TextIconCount() const = 0;
    virtual QString TextIconCollapsed() const = 0;
    virtual QString TextIconExpanded() const = 0;
    virtual QString TextIconPrint() const = 0;
    // "Toggle a table" with its first entry "Create new table", and the new table's style.
    virtual bool TextTable() const = 0;
    virtual int TextTableIndex() const = 0;
    virtual QString TextTableFormat() const = 0;
    virtual QString PicFileExpanded() const = 0;
    virtual void SetPicFileExpanded(const QString& AFile) = 0;
    virtual QString PicFileCollapsed() const = 0;
    virtual void SetPicFileCollapsed(const QString& AFile) = 0;
    virtual bool PicFileCollapsedEnabled() const = 0;
};

class IQZInsertFigureCaptionDialog : public IQZSimpleObjectDialog, public IQZObjectIDListUser
{
public:
    virtual QString CaptionText() const = 0;
};

class IQZEquationEditor : public IQZObjectDialog
{
public:
    virtual void Init(TQZLink& ALink, TQZRichView& AEditor) = 0;
    virtual void Init(const QString& AExpression) = 0;
    virtual void ChangeDefaults(TQZRichView& AEditor) = 0;
    virtual void ApplyToItem(TQZLink& ALink) = 0;
    virtual std::unique_ptr<rv::TCustomRVItemInfo> GetNewItem(TQZRichView& AEditor) = 0;
};
