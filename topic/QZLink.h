#pragma once

#include "core/delphi/StringList.h"
#include "richtext/model/RVRectItem.h"
#include "topic/QZObjectTypes.h"
#include "topic/QZPictureList.h"
#include "topic/QZRVHotspot.h"

#include <QMargins>
#include <QPainterPath>
#include <QPointer>
#include <memory>

class IQZMathEquation;
class TQZTopicDocument;

// The style number documents store object items under.
constexpr int rvsQZLink = -690104;

// The one object item of topic documents: links shown as buttons or pictures, pictures
// with hotspots, videos, variables, anchors, conditional-text markers, HTML code,
// comments, embedded topics, toggles, QR codes, equations and the other kinds of
// TQZObjectType. Its kind-specific settings are the DATA list of name=value lines. Text
// hyperlinks carry the same properties in their packed tag; TQZLinkRef reads either.
class TQZLink : public rv::TRVRectItemInfo
{
public:
    // RVData is the document that will hold the item.
    explicit TQZLink(rv::TCustomRVData* RVData);
    TQZLink(rv::TCustomRVData* RVData, int aTextStyleNo, const QString& aText);
    ~TQZLink() override;
    QString ClassName() const override { return QStringLiteral("TQZLink"); }

    // True for an object item, false for any other item (a text hyperlink, a table).
    static bool IsNonTextLink(const rv::TCustomRVItemInfo& Item);

    rv::TRVStyle* RVStyle = nullptr;
    // The document given at creation.
    rv::TCustomRVData* RVData = nullptr;
    // The display mode of the editor, refreshed by Editor().
    TQZEditorDisplayMode EditorMode = dmEdit;
    // The caption or label: a picture's caption, a button's label, a variable's text ...
    QString Text;
    delphi::TStringList Data;
    int DataExt = 0;
    double DataExtD = 0;
    // Style conversions leave the caption's text style alone.
    bool ProtectTextStyleNo = false;
    // Exists exactly while the kind and look need pictures (CheckPictureNeeded).
    std::unique_ptr<TQZPictureList> Pictures;
    double PictureZoom = 100;
    // Width as a percentage of the document width; 0 for a fixed size.
    double FlexWidth = 0;
    // The shown picture is a placeholder.
    bool PictureIsIcon = false;
    // The document stream holds the picture itself instead of its file names.
    bool SavePicture = false;
    // Exists only for otPicture.
    std::unique_ptr<TQZRVHotspotList> Hotspots;
    // The picture size the hotspot areas refer to.
    int PictureRefWidth = 0;
    int PictureRefHeight = 0;
    // The picture style class of the project's style sheet; without one the image fields
    // below are not stored.
    QString ImageStyleClass;
    int ImageFixedWidth = 0;
    int ImageFixedHeight = 0;
    TQZImageBorderStyle ImageBorderStyle = ibsInherited;
    int ImageBorderWidth = 0;
    int ImageBorderSpacing = 0;
    int ImageBorderRadius = 0;
    rv::TColor ImageBorderColor = rv::clNone;
    TAlignment ImageCaptionAlign = taCenter;
    QString ImageCaptionInlineText;

    // The topic document that shows the item; null when none does.
    TQZTopicDocument* Editor();

    TQZObjectType ObjectType() const { return fObjectType; }
    void SetObjectType(TQZObjectType Value) { fObjectType = Value; }
    TQZObjectDisplay ObjectDisplay() const { return fObjectDisplay; }
    void SetObjectDisplay(TQZObjectDisplay Value) { fObjectDisplay = Value; }
    bool IsValidLink() const { return fIsValidLink; }
    void SetIsValidLink(bool Value) { fIsValidLink = Value; }
    bool ForceNoHTML_P() const { return fForceNoHTML_P; }
    void SetForceNoHTML_P(bool Value) { fForceNoHTML_P = Value; }
    QString ID() const { return fID; }
    void SetID(const QString& Value) { fID = Value; }
    QString HtmlClass() const { return fHtmlClass; }
    void SetHtmlClass(const QString& Value) { fHtmlClass = Value; }
    QString Title() const { return fTitle; }
    void SetTitle(const QString& Value) { fTitle = Value; }
    int TextStyleNo() const { return fTextStyleNo; }
    void SetTextStyleNo(int Value) { fTextStyleNo = Value; }
    // Left, top, right and bottom, in document units.
    QMargins Padding() const { return fPadding; }
    void SetPadding(const QMargins& Value) { fPadding = Value; }
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    // Null but for otSVGPath.
    const QPainterPath* SVGPath() const { return fSVGPath.get(); }
    // The DATA lines, each followed by CR LF.
    QString DataString() const { return Data.Text(); }
    // One DATA value (names ignore case); an empty name stands for the whole list.
    // Setting a name to an empty value removes its line.
    QString DataValue(const QString& Name) const;
    void SetDataValue(const QString& Name, const QString& Value);

    bool IsInTable() const;
    // Any failure while looking counts as true.
    bool IsFirstOrLastItem() const;
    // Topic, web and file links and embedded topics.
    bool CanExecute() const;
    // The answer to the rvbpResizable question.
    bool IsResizable() const;

    // Equations: the DATA values Expression, FontName, FontSize, TextColor and
    // DisplayInline. A change marks the equation layout out of date.
    QString mathExpression() const { return DataValue(QStringLiteral("Expression")); }
    void SetMathExpression(const QString& Value) { SetMathValue(QStringLiteral("Expression"), Value); }
    QString mathFontName() const { return DataValue(QStringLiteral("FontName")); }
    void SetMathFontName(const QString& Value) { SetMathValue(QStringLiteral("FontName"), Value); }
    QString mathFontSize() const { return DataValue(QStringLiteral("FontSize")); }
    void SetMathFontSize(const QString& Value) { SetMathValue(QStringLiteral("FontSize"), Value); }
    QString mathTextColor() const { return DataValue(QStringLiteral("TextColor")); }
    void SetMathTextColor(const QString& Value) { SetMathValue(QStringLiteral("TextColor"), Value); }
    QString mathDisplayInline() const { return DataValue(QStringLiteral("DisplayInline")); }
    void SetMathDisplayInline(const QString& Value) { SetMathValue(QStringLiteral("DisplayInline"), Value); }
    bool mathNeedPicture() const { return FMathNeedPicture; }
    // Without the need the pictures are emptied.
    void SetMathNeedPicture(bool Value);
    // The caption style, else the item's style, else the associated one.
    int mathStyleNo() const;
    // The equation, made on first use and set up from the DATA values.
    IQZMathEquation* mathEquation();

    // Pictures and hotspots.
    void CheckPictureNeeded();
    TPicture* CurrentPicture() const;
    QString CurrentPictureFile() const;
    TPicture* Picture(const QString& Name) const;
    QString PictureFile(const QString& Name) const;
    // Only the file name; the picture is loaded when the host is asked for it. Nothing
    // happens while the item needs no pictures.
    void SetPictureFile(const QString& Name, const QString& Value);
    void ClearPictures();
    void ClearHotspots();
    // Null when the item is no picture object.
    TQZRVHotspot* AddHotspot();

    // Copies kind, look, texts, DATA, sizes, zoom and picture file names of another
    // object item, and the item fields of any item; not the identifier, title, HTML
    // class, validity, image border and caption fields, hotspots or equation.
    void Assign(const rv::TCustomRVItemInfo& Source);

    int GetAssociatedTextStyleNo() const override { return fTextStyleNo; }
    void SetAssociatedTextStyleNo(int styleNo) override { fTextStyleNo = styleNo; }
    bool GetBoolValue(rv::TRVItemBoolProperty prop) const override;
    bool GetBoolValueEx(rv::TRVItemBoolPropertyEx prop) const override;
    void ApplyStyleConversion(const rv::TRVStyleConversion& convert, void* userData) override;
    void MovingToUndoList(int itemNo, rv::TCustomRVData* data) override;
    void MovingFromUndoList(int itemNo, rv::TCustomRVData* data) override;
    void Inserted(rv::TCustomRVData* data, int itemNo) override;
    void AfterLoading() override;
    // Asks the topic document to raise the jump of the item; false when the item has no
    // jump or no document shows it.
    bool Execute(rv::TCustomRVData* data) override;
    void SaveRVF(rv::TRVFItemLines& out, const rv::TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, rv::TRVFLineContext& context) override;

private:
    void SetMathValue(const QString& Name, const QString& Value);
    void ReadRVFValue(const QByteArray& key, const QByteArray& value, rv::TRVFLineContext& context);
    void TakeEditorOf(rv::TCustomRVData* data);

    int fWidth = 0;
    int fHeight = 0;
    QPointer<TQZTopicDocument> fEditor;
    TQZObjectType fObjectType = otTopicLink;
    TQZObjectDisplay fObjectDisplay = odText;
    bool fIsValidLink = true;
    bool fForceNoHTML_P = false;
    int fTextStyleNo = 0;
    QString fID;
    QString fTitle;
    QMargins fPadding;
    QString fHtmlClass;
    std::unique_ptr<QPainterPath> fSVGPath;
    bool FMathNeedPicture = false;
    rv::TCustomRVData* FParentRVData = nullptr;
    std::unique_ptr<IQZMathEquation> FMathEquation;
    bool FMathUpdated = false;
    // The next line read is the picture's block.
    bool FPictureBlockNext = false;
};
