#pragma once

#include "core/delphi/StringList.h"
#include "richtext/model/RVRectItem.h"
#include "topic/QZLinkControl.h"
#include "topic/QZObjectTypes.h"
#include "topic/QZPictureList.h"
#include "topic/QZRVHotspot.h"

#include <QColor>
#include <QMargins>
#include <QPainterPath>
#include <QPointer>
#include <memory>

class IQZMathEquation;
class QFontMetrics;
class TQZLinkDrawer;
class TQZTopicDocument;

// The style number documents store object items under.
constexpr int rvsQZLink = -690104;

// Text drawn as a vector path: the outlines of the text and how they are drawn.
struct TQZSVGPathShape
{
    QPainterPath Path;
    bool Fill = true;
    bool Outline = false;
    // Opaque ARGB.
    QRgb Color = 0xFF000000;
    int OutlineThickness = 1;
};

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
    // The rich-text control of an embedded topic, or an OLE object's stand-in.
    std::unique_ptr<IQZLinkControl> Control;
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
    // The measured size, document units.
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    int Descent() const { return fDescent; }
    int CaptionHeight() const { return fCaptionHeight; }
    // A size a file gives (document units); measuring keeps what the kind allows of it.
    void SetSize(int Width, int Height)
    {
        fWidth = Width;
        fHeight = Height;
    }
    // A border drawn around a picture with the gap inside it; 0 without a border.
    int ImageBorderTotalWidth() const;
    // Null but for otSVGPath.
    const TQZSVGPathShape* SVGPath() const { return fSVGPath.get(); }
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
    // Lays the equation out again at its document's resolution.
    void mathForceUpdate();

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
    // Asks the topic document's OnLinkPictureRequest for the pictures; a picture still
    // missing afterwards shows the missing-picture bitmap and marks the item's picture a
    // placeholder (but for videos, which need no preview).
    void LoadPicture();

    // Measures the item for its look and kind (document units) and makes the picture
    // some kinds draw; the owners call it after every change of the item.
    void UpdateDisplay();
    // With a screen and device, scaled from the screen's resolution to the device's.
    int GetWidthEx(const rv::TRVStyle* style, const rv::TRVScreenAndDevice* sad, int pixelsPerInch) const;
    int GetHeightEx(const rv::TRVStyle* style, const rv::TRVScreenAndDevice* sad, int pixelsPerInch) const;

    // Copies kind, look, texts, DATA, sizes, zoom and picture file names of another
    // object item, and the item fields of any item; not the identifier, title, HTML
    // class, validity, image border and caption fields, hotspots or equation.
    void Assign(const rv::TCustomRVItemInfo& Source);

    int GetAssociatedTextStyleNo() const override { return fTextStyleNo; }
    // Measures the item again.
    void SetAssociatedTextStyleNo(int styleNo) override;
    // Sizes in pixels at a resolution: the measured size, and for equations their layout.
    int GetWidth(const rv::TRVStyle* style, int pixelsPerInch) const override;
    int GetHeight(const rv::TRVStyle* style, int pixelsPerInch) const override;
    int GetImageWidth(const rv::TRVStyle* style, int pixelsPerInch) const override;
    int GetImageHeight(const rv::TRVStyle* style, int pixelsPerInch) const override;
    int GetDescent(const rv::TRVStyle* style, int pixelsPerInch) const override;
    int GetMinWidth(const rv::TRVStyle* style, int pixelsPerInch) const override;
    // Flexible widths follow the document's width.
    bool OnDocWidthChange(const rv::TRVDocWidthChangeInfo& info) override;
    // rvepImageWidth and rvepImageHeight are the picture's size with its padding; setting
    // them resizes the object (a picture's zoom, a QR code's module size ...). A height
    // change of a picture, video or QR code keeps the aspect ratio: the width change that
    // follows it is ignored once.
    bool GetExtraIntProperty(int prop, int& value) const override;
    bool SetExtraIntProperty(int prop, int value) override;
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

    // Drawing on the screen and in output, in the rectangle the layout gave; equations in
    // print go through PrintEquation, everything else through one drawing routine. Drawing
    // changes no field of the item (an equation is laid out when it must be).
    bool Paint(QPainter& painter, const QRect& rect, const rv::TRVPaintContext& context) const override;
    bool Print(QPainter& painter, const QRect& rect, const rv::TRVPaintContext& context) const override;
    // The text of a link list: what it lists, from its DATA values.
    QString GetLinklistText() const;
    // The outline of the text (or equation) at ADpi (0: the style's own size) as path data
    // in APath; returns it as SVG path text.
    QString ConvertToPath(int ADpi, QPainterPath& APath);
    // Plain text: empty for anchors, conditional markers and comments; the caption, else a
    // stand-in naming the object unless only text is asked for.
    QString AsText(int lineWidth, bool textOnly) const override;
    QString AsHTML(rv::TRVHTMLSaveContext& context) const override;
    QByteArray AsRTF(rv::TRVRTFSaveContext& context) const override;

private:
    friend class TQZLinkDrawer;

    // A video without a preview picture, pixels.
    static constexpr int DefaultVideoWidth = 640;
    static constexpr int DefaultVideoHeight = 390;
    // A QR code without a margin of its own is drawn with this one, pixels.
    static constexpr int DefaultBarcodeMargin = 10;

    // The resolution the item measures at: its document's, 96 without one.
    int ItemPixelsPerInch();
    // The caption text style's metrics at a resolution.
    QFontMetrics CaptionMetrics(int ppi) const;
    void MeasureButton(int ppi);
    void MeasurePicture(int ppi);
    void MeasureCustomDraw(int ppi);
    void MeasureVideo(int ppi);
    void MeasureCaption(int ppi);
    // Padding and image border around the picture and its caption.
    void AddPictureFrame();
    void MeasureComment(int ppi);
    void MeasureEmbeddedTopic(int ppi);
    void MeasureBarcode();
    void MeasureSVGPath(int ppi);
    void MeasureOLE();
    // The generated picture "*TMP", emptied.
    TPicture& TemporaryPicture();
    // The equation's layout at a resolution, kept until a setting changes.
    void MathLayout(int ppi, bool force);
    // The zoom that makes a picture of the reference width (pixels) take its flexible share
    // of the document's width.
    double FlexZoom(int docWidth, int referenceWidth, bool printing, const rv::TRVScreenAndDevice& sad,
                    int ppi, bool limitAt100) const;
    bool InPrintMode() const { return EditorMode != dmEdit; }
    int PaddingWidth() const { return fPadding.left() + fPadding.right(); }
    int PaddingHeight() const { return fPadding.top() + fPadding.bottom(); }
    // The current picture's width or height, pixels; 0 without one.
    int GraphicSize(bool horizontal) const;
    // The size (pixels) a video's zoom is taken against when it is resized: DATA WIDTH or
    // HEIGHT, else its preview's, else 320 × 240.
    int VideoResizeReference(bool horizontal) const;
    // A size set by resizing: the zoom of a picture or video, a QR code's module size.
    void ResizeTo(int value, bool horizontal);
    void SetMathValue(const QString& Name, const QString& Value);
    void ReadRVFValue(const QByteArray& key, const QByteArray& value, rv::TRVFLineContext& context);
    void TakeEditorOf(rv::TCustomRVData* data);

    int fWidth = 0;
    int fHeight = 0;
    int fCaptionHeight = 0;
    int fDescent = 0;
    // The width the document offered a block link list or an embedded topic, pixels.
    int fDocWidth = 0;
    // The equation's laid-out size, pixels at FMathPPI.
    int FImageWidth = 0;
    int FImageHeight = 0;
    int FMathPPI = 96;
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
    // The next width set by resizing follows a height set by it and is skipped.
    bool fIgnoreSetWidthProp = false;
    // Made in a document that serves an export.
    bool fIsExporting = false;
    std::unique_ptr<TQZSVGPathShape> fSVGPath;
    bool FMathNeedPicture = false;
    rv::TCustomRVData* FParentRVData = nullptr;
    std::unique_ptr<IQZMathEquation> FMathEquation;
    bool FMathUpdated = false;
    QString FMathUsedFontName;
    // The equation's depth below its baseline, pixels at FMathPPI.
    int FDescend = 0;
    int mathLastFontSize = 0;
    // The next line read is the picture's block.
    bool FPictureBlockNext = false;
};
