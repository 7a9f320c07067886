#pragma once

#include "core/QZBoundHandler.h"
#include "core/delphi/Persistent.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/LayoutData.h"
#include "equation/foundations/MathBlockRecord.h"
#include "equation/foundations/TeXSize.h"
#include "equation/syntax/MathContent.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class QMimeData;
class QPainter;
class TMathAtom;
class TMathAtomList;
class TValueReader;
class TValueWriter;

namespace delphi {
class TStream;
}

// What PasteText takes the clipboard text for.
enum TMathTextPasteFormat : quint8
{
    mtpfNone,
    mtpfAutoDetect,
    mtpfText,
    mtpfLatex,
    mtpfMathML,
};

// An equation as the rest of the program uses it: display properties, one content and the
// resolution of its last layout. Drawing takes a painter on any paint device; a resolution
// of 0 takes the device's vertical one.
class TMathEquation : public delphi::TPersistent
{
public:
    using TNotifyEvent = TQZBoundHandler<void(TMathEquation* Sender)>;
    using TPropertiesNotifyEvent = TQZBoundHandler<void(TMathEquation* Sender, TEquationProp AProperty)>;
    // Reads the data of a block the equation does not handle; the reader is moved to the
    // block's end afterwards, whatever the handler read.
    using TReadUnknownBlockEvent =
        TQZBoundHandler<void(TMathEquation* Sender, TValueReader& AReader, const TMathBlockRecord& ABlock)>;
    // Writes whole blocks, header and data, before the end block.
    using TWriteAdditionalBlockEvent = TQZBoundHandler<void(TMathEquation* Sender, TValueWriter& AWriter)>;

    // The version word at the start of the stream data.
    static constexpr quint16 DataVersion = 0x0100;

    explicit TMathEquation(TRootEquationProperties* ARootProperties = nullptr);
    ~TMathEquation() override;
    QString ClassName() const override { return QStringLiteral("TMathEquation"); }

    // From another equation: properties, inline flag, width limit and a copy of its
    // content; anything else raises EConvertError.
    void Assign(const delphi::TPersistent& Source) override;

    TEquationProperties& Properties() const { return *FProperties; }
    bool DisplayInline() const { return FDisplayInline; }
    void SetDisplayInline(bool AValue);
    bool InfinityWidth() const { return FInfinityWidth; }
    void SetInfinityWidth(bool AValue);
    const TTeXSize& MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(const TTeXSize& AValue);

    // Fired for every change of atoms.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& AHandler) { FOnChange = AHandler; }
    // Fired for every change of a display setting, without OnChange.
    const TPropertiesNotifyEvent& OnPropertiesChange() const { return FOnPropertiesChange; }
    void SetOnPropertiesChange(const TPropertiesNotifyEvent& AHandler) { FOnPropertiesChange = AHandler; }
    const TReadUnknownBlockEvent& OnReadUnknownBlock() const { return FOnReadUnknownBlock; }
    void SetOnReadUnknownBlock(const TReadUnknownBlockEvent& AHandler) { FOnReadUnknownBlock = AHandler; }
    const TWriteAdditionalBlockEvent& OnWriteAdditionalBlock() const { return FOnWriteAdditionalBlock; }
    void SetOnWriteAdditionalBlock(const TWriteAdditionalBlockEvent& AHandler)
    {
        FOnWriteAdditionalBlock = AHandler;
    }

    // Whether the native stream carries a properties block.
    bool StoreProperties() const { return FStoreProperties; }
    void SetStoreProperties(bool AValue) { FStoreProperties = AValue; }

    // The native stream: "QEMM", the version word, then blocks up to the end block. Streams
    // come from any process: a load that fails raises EMathReadException 36 or 37 and leaves
    // the equation as it was.
    void StoreToStream(delphi::TStream& S) const;
    void LoadFromStream(delphi::TStream& S);
    void StoreToFile(const QString& FileName) const;
    void LoadFromFile(const QString& FileName);
    // The stream data after the signature, read in place: a failure leaves what was read.
    // Answers the version word, which is not checked.
    quint16 LoadData(TValueReader& Reader);
    void StoreData(TValueWriter& Writer) const;

    // A content of the default kind is made when there is none.
    TCustomMathContent& Content();
    bool HasContent() const { return FContent != nullptr; }
    bool IsMultiline() const { return FContent && FContent->Kind() == mckMultiple; }
    static TMathContentKind DefaultContentKind() { return mckSingle; }
    // The ways a reader of linear syntax or MathML fills the equation. CreateContent and
    // FreeContent only replace the content; SetContentList reports the change.
    TCustomMathContent& CreateContent(TMathContentKind AKind);
    void FreeContent();
    void SetContentList(TMathContentKind AKind, std::unique_ptr<TMathAtomList> AList, const QString& AText);
    // Keeps the atoms; lines map as the contents' Assign does.
    void ForceContentType(bool AMultiline);

    void Changed();
    void PropertiesChanged(TEquationProp AProperty);
    void Invalidate() { FNeedRebuild = true; }
    bool NeedRebuild() const { return FNeedRebuild; }
    bool ToggleAtom(TMathAtom* AAtom);

    bool IsValid() const { return FContent && FContent->IsValid(); }
    QString Text() const { return FContent ? FContent->GetText() : QString(); }
    // The box of the last layout; all zero without content.
    TLayoutData Layout() const { return FContent ? FContent->Layout() : TLayoutData(); }
    int PixelsPerInch() const { return FDpi; }
    // AX, AY in view coordinates of the laid-out rectangle.
    bool HitTest(int AX, int AY, TMathAtom*& AAtom) const;

    // The resolution a painter stands for: ADpi, else its device's, else the screen's.
    static int ResolutionFor(const QPainter* ADC, int ADpi);
    void PrepareDraw(QPainter* ADC, int ADpi);
    void PrepareDrawIfNeeded(QPainter* ADC, int ADpi);
    // (AX, AY) is the left end of the first baseline. Lays out again first when marked or
    // when the resolution differs from the last layout's.
    void Draw(QPainter* ADC, int AX, int AY, int ADpi);
    void DrawClipped(QPainter* ADC, int AX, int AY, const TRect& AClipRect, int ADpi);

    // Every output is empty without content.
    QString AsText() const;
    QString AsLatex(TLatexCompartibleMode ACompartibleMode) const;
    QString AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle) const;
    QString AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces) const;
    // ADpi 0 takes the screen's resolution.
    QString AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, float AScale, int ADpi, int AGap);
    // Leaves the layout of the last draw in place: the baseline lies at AGap plus the height
    // of a layout at ADpi.
    QImage AsBitmap(int ADpi, int AGap);
    // The bitmap as PNG bytes with its alpha channel; empty when the bitmap is.
    QByteArray AsPNG(int ADpi, int AGap);

    // Input from linear syntax. A parse error gives false with the message and its 1-based
    // position; no parser exception leaves these operations.
    // More than one line goes to FromLatexMultiline; Index is the failing line from 1.
    bool FromLatex(const QString& AText, int& Index, QString& Error, int& Position);
    // Wrong text keeps the previous content and its layout.
    bool FromLatexSingleline(const QString& AText, QString& Error, int& Position);
    // A wrong line leaves the equation without content.
    bool FromLatexMultiline(const QStringList& AText, int& Index, QString& Error, int& Position);
    static bool IsCorrectLatex(const QString& ALatex);
    // One line's atoms as the operations above read them; raises EMathParserException.
    static std::unique_ptr<TMathAtomList> ParseLatexLine(const QString& AText);
    // The syntax check alone: infix commands and atoms are not looked at.
    static bool SimpleCheckSyntax(const QString& AText, QString& Error, int& Position);

    // Input from MathML; a failure gives false with the message and keeps the content.
    bool FromMathML(const QString& AMathML, QString& AError);

    // The process clipboard. Each Copy operation puts its formats there in place of what the
    // clipboard held; given AData, it adds them to that data instead, so that one placing
    // offers several formats.
    void CopyNative(QMimeData* AData = nullptr) const;
    // Under "MathML", "MathML Presentation" and application/mathml+xml.
    void CopyMathML(QMimeData* AData = nullptr) const;
    void CopySVG(float AScale, QMimeData* AData = nullptr);
    void CopyBitmap(QMimeData* AData = nullptr);
    void CopyText(QMimeData* AData = nullptr) const;
    void CopyLatex(TLatexCompartibleMode ACompartibleMode, QMimeData* AData = nullptr) const;
    void CopyMathMLAsText(bool AOfficeStyle, QMimeData* AData = nullptr) const;

    static bool CanPasteNative();
    // Whether the clipboard holds MathML under one of the names CopyMathML places it under.
    static bool CanPasteMathML();
    // HTML-encoded text is not looked for: AIsHTMLEncode is always false.
    static bool CanPasteLatex(bool& AIsHTMLEncode);

    // Each paste answers whether it took the clipboard's data; a paste that fails leaves the
    // equation as it was.
    bool PasteNative();
    // The clipboard's MathML formats, decoded by their XML declaration or byte-order mark.
    bool PasteMathML();
    // Whether the clipboard's text reads as MathML.
    static bool CanPasteTextMathML();
    bool PasteTextMathML();
    // mtpfAutoDetect takes MathML the reader accepts, then linear syntax the parser accepts,
    // else plain text.
    bool PasteText(TMathTextPasteFormat AFormat);
    bool PasteLatex(bool AIsHTMLEncode);
    // One atom a character.
    bool PasteSimpleText();

private:
    bool PasteMathMLText(const QString& AMathML);
    void DoPropertyChange(TCustomEquationProperties* ASender, TEquationProp AProperty);
    std::unique_ptr<TCustomMathContent> NewContent(TMathContentKind AKind);
    void ConvertContent(TMathContentKind AKind);
    // Lays the content out when marked or at another resolution; false without content.
    bool EnsureLayout(const TEquationLayoutInfo& ALayoutInfo);
    // Assign and the width-limit flag, which Assign leaves out: loads and pastes read into such
    // a copy and come back through it.
    void AssignAll(const TMathEquation& ASource);
    void ReadUnknownBlock(TValueReader& AReader, const TMathBlockRecord& ABlock);
    void WriteAdditionalBlocks(TValueWriter& AWriter) const;

    bool FStoreProperties = true;
    std::unique_ptr<TEquationProperties> FProperties;
    bool FInfinityWidth = true;
    TTeXSize FMaxWidth = TTeXSize::GetSize(500, sdPixel);
    bool FDisplayInline = false;
    std::unique_ptr<TCustomMathContent> FContent;
    TNotifyEvent FOnChange;
    TPropertiesNotifyEvent FOnPropertiesChange;
    TReadUnknownBlockEvent FOnReadUnknownBlock;
    TWriteAdditionalBlockEvent FOnWriteAdditionalBlock;
    int FDpi = 0;
    bool FNeedRebuild = true;
};
