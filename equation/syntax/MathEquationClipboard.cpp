/*
 * Moves an equation to and from the clipboard in several formats. Each Copy method renders the
 * equation through one of its As... outputs and hands a filler to PlaceOnClipboard. That filler
 * writes into a caller's QMimeData, so several formats can share one item, or else it publishes a
 * new item by itself. The paste side reads through MathClipboardData and MathClipboardText, and
 * each CanPaste check matches its Paste method. MathML pastes parse into a scratch copy, so a
 * failed parse leaves the equation as it was. PasteText picks a text reader by the requested
 * format, or in auto-detect tries MathML, then LaTeX, then plain text.
 */
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/AtomFactory.h"
#include "equation/syntax/MathClipboard.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLDocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>
#include <functional>

namespace {

// Fills AData when given one; else a data of its own, which then replaces the clipboard's.
void PlaceOnClipboard(QMimeData* AData, const std::function<void(QMimeData&)>& AFill)
{
    // With a caller's data nothing reaches the clipboard here; the caller collects several formats
    // and publishes them once.
    if (AData) {
        AFill(*AData);
        return;
    }
    auto data = std::make_unique<QMimeData>();
    AFill(*data);
    // release hands ownership of the new data to the clipboard, which replaces whatever it held
    // before.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// The first MathML format the clipboard holds, in the order of preference.
QByteArray ClipboardMathMLBytes()
{
    const QMimeData* data = MathClipboardData();
    if (!data)
        return {};
    // These are the same three formats that CanPasteMathML checks, so when it returns true, bytes
    // come back here.
    for (const QString& format : {MathClipboardFormat::MathML, MathClipboardFormat::MathMLPresentation,
                                  MathClipboardFormat::MathMLMime}) {
        if (data->hasFormat(format))
            return data->data(format);
    }
    return {};
}

} // namespace

void TMathEquation::CopyNative(QMimeData* AData) const
{
    delphi::TMemoryStream stream;
    StoreToStream(stream);
    PlaceOnClipboard(
        AData, [&stream](QMimeData& AData) { AData.setData(MathClipboardFormat::Native, stream.Memory()); });
}

void TMathEquation::CopyMathML(QMimeData* AData) const
{
    const QByteArray bytes = AsMathML(true, true).toUtf8();
    // The one MathML text goes out under three format names, so a reader looking for any of them
    // finds it.
    PlaceOnClipboard(AData, [&bytes](QMimeData& AData) {
        AData.setData(MathClipboardFormat::MathML, bytes);
        AData.setData(MathClipboardFormat::MathMLPresentation, bytes);
        AData.setData(MathClipboardFormat::MathMLMime, bytes);
    });
}

void TMathEquation::CopySVG(float AScale, QMimeData* AData)
{
    const QByteArray bytes = AsSVG(true, true, AScale, 0, 0).toUtf8();
    PlaceOnClipboard(AData, [&bytes](QMimeData& AData) { AData.setData(MathClipboardFormat::SVG, bytes); });
}

void TMathEquation::CopyBitmap(QMimeData* AData)
{
    const QImage image = AsBitmap(0, 0);
    // An equation with nothing to draw has no picture to offer.
    if (image.isNull())
        return;
    // Reached only with a real image; with a null one AData gets no image format and the clipboard
    // keeps its current contents.
    PlaceOnClipboard(AData, [&image](QMimeData& AData) { AData.setImageData(image); });
}

void TMathEquation::CopyText(QMimeData* AData) const
{
    const QString text = AsText();
    // CopyText, CopyLatex and CopyMathMLAsText all fill the plain-text slot, so on one shared
    // AData the last call wins.
    PlaceOnClipboard(AData, [&text](QMimeData& AData) { AData.setText(text); });
}

void TMathEquation::CopyLatex(TLatexCompartibleMode ACompartibleMode, QMimeData* AData) const
{
    const QString text = AsLatex(ACompartibleMode);
    PlaceOnClipboard(AData, [&text](QMimeData& AData) { AData.setText(text); });
}

void TMathEquation::CopyMathMLAsText(bool AOfficeStyle, QMimeData* AData) const
{
    const QString text = AsMathML(true, AOfficeStyle);
    PlaceOnClipboard(AData, [&text](QMimeData& AData) { AData.setText(text); });
}

bool TMathEquation::CanPasteNative()
{
    const QMimeData* data = MathClipboardData();
    return data && data->hasFormat(MathClipboardFormat::Native);
}

bool TMathEquation::CanPasteMathML()
{
    const QMimeData* data = MathClipboardData();
    return data && (data->hasFormat(MathClipboardFormat::MathML) ||
                    data->hasFormat(MathClipboardFormat::MathMLPresentation) ||
                    data->hasFormat(MathClipboardFormat::MathMLMime));
}

bool TMathEquation::CanPasteLatex(bool& AIsHTMLEncode)
{
    // Always left false; the check only asks whether the clipboard text is non-empty LaTeX that
    // IsCorrectLatex accepts.
    AIsHTMLEncode = false;
    const QString text = MathClipboardText();
    return !text.isEmpty() && IsCorrectLatex(text);
}

bool TMathEquation::PasteNative()
{
    if (!CanPasteNative())
        return false;
    // CanPasteNative has just confirmed the format, so MathClipboardData is not null here.
    delphi::TMemoryStream stream(MathClipboardData()->data(MathClipboardFormat::Native));
    try {
        // LoadFromStream parses into a copy first, so a thrown read error leaves this equation as
        // it was.
        LoadFromStream(stream);
    } catch (const EQZException&) {
        // Another process's data that does not read is simply not pasted.
        return false;
    }
    return true;
}

bool TMathEquation::PasteLatex(bool /*AIsHTMLEncode*/)
{
    const QString text = MathClipboardText();
    if (text.isEmpty())
        return false;
    QString error;
    int position = 0;
    // The whole text is parsed as one line; on a parse error FromLatexSingleline returns false
    // without touching the content.
    return FromLatexSingleline(text, error, position);
}

bool TMathEquation::PasteSimpleText()
{
    const QString text = MathClipboardText();
    if (text.isEmpty())
        return false;
    // Any non-empty text is accepted and becomes a list of text atoms.
    SetContentList(mckDefault, CreateTextAtomList(text), QString());
    return true;
}

bool TMathEquation::PasteMathMLText(const QString& AMathML)
{
    if (AMathML.isEmpty())
        return false;
    // A copy seeded from this equation takes the parse, and only a successful parse is assigned
    // back, so bad MathML changes nothing.
    TMathEquation loaded(FProperties->RootProperties());
    loaded.AssignAll(*this);
    QString error;
    if (!loaded.FromMathML(AMathML, error))
        return false;
    AssignAll(loaded);
    return true;
}

bool TMathEquation::PasteMathML()
{
    if (!CanPasteMathML())
        return false;
    const QByteArray bytes = ClipboardMathMLBytes();
    // The encoding that DetectXMLEncoding finds in the bytes picks the decoder, and the whole
    // array is decoded in one call.
    QStringDecoder decoder(DetectXMLEncoding(bytes), QStringDecoder::Flag::Stateless);
    return PasteMathMLText(decoder(bytes));
}

bool TMathEquation::CanPasteTextMathML()
{
    const QString text = MathClipboardText();
    if (text.isEmpty())
        return false;
    // The test is a full parse into a throwaway equation, so this check costs about as much as the
    // paste itself.
    TMathEquation reader;
    QString error;
    return reader.FromMathML(text, error);
}

bool TMathEquation::PasteTextMathML()
{
    return PasteMathMLText(MathClipboardText());
}

bool TMathEquation::PasteText(TMathTextPasteFormat AFormat)
{
    bool isHTMLEncode = false;
    switch (AFormat) {
    // Auto-detect tries MathML first, then LaTeX, and falls back to plain text, which accepts any
    // non-empty text.
    case mtpfAutoDetect:
        if (CanPasteTextMathML())
            return PasteTextMathML();
        if (CanPasteLatex(isHTMLEncode))
            return PasteLatex(isHTMLEncode);
        return PasteSimpleText();
    case mtpfText:
        return PasteSimpleText();
    case mtpfLatex:
        return CanPasteLatex(isHTMLEncode) && PasteLatex(isHTMLEncode);
    case mtpfMathML:
        return CanPasteTextMathML() && PasteTextMathML();
    default:
        return false;
    }
}
