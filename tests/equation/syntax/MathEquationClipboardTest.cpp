/*
 * Checks copying and pasting equations through the system clipboard in native, MathML, SVG,
 * bitmap, LaTeX and text forms. SetUp empties the clipboard and parses a sample equation, so every
 * test starts with no format offered. PutOnClipboard places raw bytes under one format to feed a
 * paste. Stored serializes an equation so that two equations can be compared byte for byte.
 */
#include "equation/syntax/MathEquation.h"

#include "core/delphi/MemoryStream.h"
#include "equation/syntax/MathClipboard.h"
#include "tests/equation/syntax/NativeStreamFixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

class EqSyntaxClipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QGuiApplication::clipboard()->clear();
        equation.Properties().SetFontname(QStringLiteral("Latin Modern Math"));
        QString error;
        int position = 0;
        ASSERT_TRUE(equation.FromLatexSingleline(QStringLiteral("x^2+\\frac{1}{y}"), error, position));
    }

    static void PutOnClipboard(const QString& AFormat, const QByteArray& ABytes)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(AFormat, ABytes);
        // setMimeData takes ownership of the data, hence the release.
        QGuiApplication::clipboard()->setMimeData(data.release());
    }

    static QByteArray Stored(const TMathEquation& AEquation)
    {
        delphi::TMemoryStream stream;
        AEquation.StoreToStream(stream);
        return stream.Memory();
    }

    TMathEquation equation;
};

} // namespace

TEST_F(EqSyntaxClipboard, TheNativeFormatPastesTheSameEquation)
{
    // Nothing native is offered yet, so both the check and the paste fail.
    EXPECT_FALSE(TMathEquation::CanPasteNative());
    TMathEquation target;
    EXPECT_FALSE(target.PasteNative());

    equation.SetDisplayInline(true);
    equation.CopyNative();
    ASSERT_TRUE(TMathEquation::CanPasteNative());
    // The native bytes on the clipboard are exactly what StoreToStream writes.
    EXPECT_EQ(MathClipboardData()->data(MathClipboardFormat::Native), Stored(equation));
    ASSERT_TRUE(target.PasteNative());
    EXPECT_EQ(Stored(target), Stored(equation));

    // Bytes after the end block, as another program's block may have, do no harm.
    PutOnClipboard(MathClipboardFormat::Native, Stored(equation) + QByteArray(16, '\xab'));
    TMathEquation padded;
    EXPECT_TRUE(padded.PasteNative());
    EXPECT_EQ(padded.Text(), equation.Text());

    // A copy of its own replaces what the clipboard held.
    equation.CopyText();
    EXPECT_FALSE(TMathEquation::CanPasteNative());
    EXPECT_EQ(MathClipboardText(), equation.AsText());
}

TEST_F(EqSyntaxClipboard, TheMathMLFormatsPasteTheSameEquation)
{
    TMathEquation target;
    // Pasting MathML from an empty clipboard fails.
    EXPECT_FALSE(target.PasteMathML());
    QString error;
    int position = 0;
    equation.FromLatexSingleline(QStringLiteral("\\frac{a}{b}+\\sqrt{x}"), error, position);
    equation.CopyMathML();
    ASSERT_TRUE(TMathEquation::CanPasteMathML());
    ASSERT_TRUE(target.PasteMathML());
    // Equal native LaTeX shows that the MathML read back to the same structure.
    EXPECT_EQ(target.AsLatex(lcmNative), equation.AsLatex(lcmNative));

    // MathML that does not read leaves the equation as it was.
    PutOnClipboard(MathClipboardFormat::MathML, QByteArray("<math><mfrac><mi>a</mi></mfrac></math>"));
    EXPECT_FALSE(target.PasteMathML());
    EXPECT_EQ(target.AsLatex(lcmNative), equation.AsLatex(lcmNative));
}

TEST_F(EqSyntaxClipboard, OnePlacingOffersEveryFormatWithItsBytes)
{
    // Each Copy call given this QMimeData adds its format to it, and setMimeData then offers them
    // all at once.
    auto data = std::make_unique<QMimeData>();
    equation.CopyMathML(data.get());
    equation.CopyNative(data.get());
    equation.CopySVG(1.0f, data.get());
    equation.CopyBitmap(data.get());
    equation.CopyLatex(lcmMathJax, data.get());
    QGuiApplication::clipboard()->setMimeData(data.release());

    const QMimeData* offered = MathClipboardData();
    ASSERT_NE(offered, nullptr);
    const QByteArray mathml = equation.AsMathML(true, true).toUtf8();
    ASSERT_TRUE(mathml.startsWith("<?xml"));
    // All three MathML formats carry the same bytes: the MathML document with its XML header.
    for (const QString& format : {MathClipboardFormat::MathML, MathClipboardFormat::MathMLPresentation,
                                  MathClipboardFormat::MathMLMime})
        EXPECT_EQ(offered->data(format), mathml) << format.toStdString();
    EXPECT_TRUE(offered->data(MathClipboardFormat::SVG).startsWith("<?xml"));
    EXPECT_TRUE(offered->data(MathClipboardFormat::SVG).contains("<svg"));
    EXPECT_FALSE(qvariant_cast<QImage>(offered->imageData()).isNull());
    EXPECT_EQ(offered->text(), equation.AsLatex(lcmMathJax));
    EXPECT_TRUE(TMathEquation::CanPasteNative());
    EXPECT_TRUE(TMathEquation::CanPasteMathML());

    // The MathML copied as text is the document with its header.
    equation.CopyMathMLAsText(false);
    EXPECT_EQ(MathClipboardText(), equation.AsMathML(true, false));
    // Copying as text replaced the clipboard, so no MathML format remains.
    EXPECT_FALSE(TMathEquation::CanPasteMathML());
}

TEST_F(EqSyntaxClipboard, BadNativeDataIsNotPastedAndLeavesTheEquationAsItWas)
{
    const QByteArray before = Stored(equation);
    const QList<std::pair<QString, QByteArray>> streams = BadNativeStreams();
    // The count pins the fixture list, so a shorter list cannot pass unnoticed.
    ASSERT_EQ(streams.size(), 5);
    for (const auto& [name, bytes] : streams) {
        SCOPED_TRACE(name.toStdString());
        PutOnClipboard(MathClipboardFormat::Native, bytes);
        EXPECT_FALSE(equation.PasteNative());
        // Each refused paste leaves the stored bytes as before.
        EXPECT_EQ(Stored(equation), before);
    }
}

TEST_F(EqSyntaxClipboard, TextPastesAsMathMLOrLinearSyntaxWhenItReadsElseAsPlainText)
{
    struct TCase
    {
        const char* Text;
        TMathTextPasteFormat Format;
        bool Pasted;
        const char* Result;
    };
    // Detected MathML is read; wrong MathML, or plain text under mtpfMathML, is refused;
    // auto-detect takes readable linear syntax and falls back to escaped plain text for a{b, which
    // strict LaTeX refuses; mtpfText always escapes; mtpfNone and empty text paste nothing.
    const TCase cases[] = {
        {"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><msup><mi>x</mi><mn>2</mn></msup></math>",
         mtpfAutoDetect, true, "x^{2}"},
        {"<math><mfrac><mi>a</mi></mfrac></math>", mtpfMathML, false, nullptr},
        {"x^2", mtpfMathML, false, nullptr},
        {"x^2", mtpfAutoDetect, true, "x^2"},
        {"a{b", mtpfAutoDetect, true, "a \\{ b"},
        {"x^2", mtpfText, true, "x \\^ 2"},
        {"a{b", mtpfLatex, false, nullptr},
        {"\\sqrt{2}", mtpfLatex, true, "\\sqrt{2}"},
        {"x^2", mtpfNone, false, nullptr},
        {"", mtpfAutoDetect, false, nullptr},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Text);
        TMathEquation target;
        QString error;
        int position = 0;
        // Each target starts as q, so a refused paste shows as the text staying q.
        target.FromLatexSingleline(QStringLiteral("q"), error, position);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(row.Text));
        EXPECT_EQ(target.PasteText(row.Format), row.Pasted);
        EXPECT_EQ(target.Text(), row.Result ? QString::fromUtf8(row.Result) : QStringLiteral("q"));
    }
}
