/*
 * Checks how atoms are written as Office Math Markup: plain runs, script frames, hyperlinks, run
 * properties and a pass-through atom, plus the plain-text order of scripts. Each test builds atoms
 * with the Token helpers and compares what ToOMML returns, through OmmlOf, with markup put
 * together from OmmlRun and the shared OmmlWordPr fragment. TTestRelationshipHelper gives the
 * writer a document helper, so that links can be checked both as anchors and as relationship ids.
 */
#include "equation/foundations/AtomOmmlWriter.h"

#include "tests/equation/foundations/TestWriterAtoms.h"

#include <gtest/gtest.h>

namespace {

// Runs without size, colour or font switches, so that the frames stand out.
const QString OmmlWordPr = QStringLiteral("<w:rPr><w:rFonts w:ascii=\"F\" w:hAnsi=\"F\"/></w:rPr>");

// Builds the expected run. AWordPr adds the word-processing properties; the base run of a scripted
// atom is written without them, because the frame's ctrlPr carries them instead.
QString OmmlRun(const QString& AText, bool AWordPr)
{
    return QStringLiteral("<m:r><m:rPr></m:rPr>") + (AWordPr ? OmmlWordPr : QString()) +
           QStringLiteral("<m:t>") + AText + QStringLiteral("</m:t></m:r>");
}

// Writes with font "F" and size 24, so each run's fonts match OmmlWordPr. A null AHelper means no
// document helper, and AInsideArg asks for the form used inside an argument.
QString OmmlOf(TMathAtom& AAtom, TOMMLDocumentWriterHelper* AHelper = nullptr, bool AInsideArg = false)
{
    return AAtom.ToOMML(AHelper, AInsideArg, false, QStringLiteral("F"), 24);
}

class TTestRelationshipHelper : public TOMMLDocumentWriterHelper
{
public:
    // Only links starting with '#' are anchors. The '#' is stripped in place, so "#top" is written
    // as w:anchor="top".
    bool IsAnchorHyperlink(QString& AHyperlink) override
    {
        if (!AHyperlink.startsWith(QLatin1Char('#')))
            return false;
        AHyperlink.remove(0, 1);
        return true;
    }
    QString GetIdByHyperlink(const QString& AHyperlink) override
    {
        return QStringLiteral("rId:") + AHyperlink;
    }
};

TEST(EqFoundationsAtomOmmlWriter, RunsKeepBlanks)
{
    // A blank inside the text needs xml:space="preserve". A '<' is escaped as &lt;, and an empty
    // token writes nothing at all.
    TMathAtomPtr blank = Token(QStringLiteral("a b"));
    EXPECT_EQ(OmmlOf(*blank), QStringLiteral("<m:r><m:rPr></m:rPr>") + OmmlWordPr +
                                  QStringLiteral("<m:t xml:space=\"preserve\">a b</m:t></m:r>"));
    EXPECT_EQ(OmmlOf(*Token(QStringLiteral("a<"))), OmmlRun(QStringLiteral("a&lt;"), true));
    EXPECT_EQ(OmmlOf(*Token(QString())), QString());
}

TEST(EqFoundationsAtomOmmlWriter, ScriptFrames)
{
    const QString ctrl = QStringLiteral("<m:ctrlPr>") + OmmlWordPr + QStringLiteral("</m:ctrlPr>");
    const QString sup =
        QStringLiteral("<m:sup>") + OmmlRun(QStringLiteral("2"), true) + QStringLiteral("</m:sup>");
    const QString sub =
        QStringLiteral("<m:sub>") + OmmlRun(QStringLiteral("i"), true) + QStringLiteral("</m:sub>");
    // The schema puts an argument's control properties after its content.
    const QString base =
        QStringLiteral("<m:e>") + OmmlRun(QStringLiteral("x"), false) + ctrl + QStringLiteral("</m:e>");

    // One superscript gives sSup. Both scripts give sSubSup with an alnScr property, which is 0
    // until SetAlignScripts makes it 1.
    EXPECT_EQ(OmmlOf(*TokenWithScripts("x", {}, "2")),
              QStringLiteral("<m:sSup>") + base + sup + QStringLiteral("</m:sSup>"));
    TMathAtomPtr both = TokenWithScripts("x", "i", "2");
    EXPECT_EQ(OmmlOf(*both), QStringLiteral("<m:sSubSup><m:sSubSupPr><m:alnScr m:val=\"0\"/></m:sSubSupPr>") +
                                 base + sub + sup + QStringLiteral("</m:sSubSup>"));
    both->SetAlignScripts(true);
    EXPECT_TRUE(OmmlOf(*both).startsWith(QStringLiteral("<m:sSubSup><m:sSubSupPr><m:alnScr m:val=\"1\"/>")));

    // Inside an argument the control properties close it, outside the pre-script element.
    TMathAtomPtr pre = TokenWithScripts("x", "i", {}, {}, "b");
    // With only a pre-superscript, the sPre frame still writes an empty m:sub. The ordinary
    // subscript turns the base into an sSub inside m:e.
    EXPECT_EQ(OmmlOf(*pre, nullptr, true),
              QStringLiteral("<m:sPre><m:sub/><m:sup>") + OmmlRun(QStringLiteral("b"), true) +
                  QStringLiteral("</m:sup><m:e><m:sSub><m:e>") + OmmlRun(QStringLiteral("x"), false) +
                  QStringLiteral("</m:e>") + sub + QStringLiteral("</m:sSub></m:e></m:sPre>") + ctrl);
}

TEST(EqFoundationsAtomOmmlWriter, HyperlinksAsAnchorsOrRelationships)
{
    TMathAtomPtr atom = Token(QStringLiteral("x"));
    // Without a helper, the whole link, '#' included, goes into w:anchor, and the quote in the
    // tooltip becomes &quot;.
    atom->SetHyperlink(QStringLiteral("#top"));
    atom->SetTooltip(QStringLiteral("t\""));
    EXPECT_EQ(OmmlOf(*atom), QStringLiteral("<w:hyperlink w:anchor=\"#top\" w:tooltip=\"t&quot;\">") +
                                 OmmlRun(QStringLiteral("x"), true) + QStringLiteral("</w:hyperlink>"));
    TTestRelationshipHelper helper;
    EXPECT_TRUE(OmmlOf(*atom, &helper).startsWith(QStringLiteral("<w:hyperlink w:anchor=\"top\"")));
    atom->SetHyperlink(QStringLiteral("http://x"));
    // With the helper, a link without '#' is written as r:id. Tooltip math then gives the tooltip
    // text, written as y^{2}.
    atom->AddTooltipMath(TokenWithScripts("y", {}, "2"));
    EXPECT_TRUE(OmmlOf(*atom, &helper)
                    .startsWith(QStringLiteral("<w:hyperlink r:id=\"rId:http://x\" w:tooltip=\"y^{2}\">")));
    // A link is never merged into the argument's leading properties.
    EXPECT_TRUE(OmmlOf(*atom, nullptr, true).startsWith(QStringLiteral("<w:hyperlink")));
}

TEST(EqFoundationsAtomOmmlWriter, RunPropertiesFollowTheAtom)
{
    TMathAtomPtr atom = TokenWithScripts("x", {}, "2");
    atom->Superscript()->SetParentStyle(false);
    atom->Superscript()->SetStyle(msScriptScriptStyle);
    atom->SetParentColor(false);
    atom->SetColor(0x0000FF);
    TOMMLRunProperties run;
    run.NormalText = true;
    run.ScriptType = ostFraktur;
    // GetOMMLRunProperties overwrites what it is given. NormalText and ScriptType return to their
    // defaults, while style and colour come from the atom.
    atom->GetOMMLRunProperties(run);
    EXPECT_TRUE(run.ParentStyle);
    EXPECT_FALSE(run.ParentColor);
    EXPECT_EQ(run.Color, 0x0000FF);
    EXPECT_FALSE(run.NormalText);
    EXPECT_EQ(run.ScriptType, ostDefault);
    // The superscript's own script-script style gives a StyleStep of -1. The root set to script
    // style also gives -1, which appears as argSz -1 in the argument properties.
    atom->Superscript()->GetOMMLRunProperties(run);
    EXPECT_FALSE(run.ParentStyle);
    EXPECT_EQ(run.StyleStep, -1);
    TMathAtomPtr root = TokenWithScripts("x", {}, "2");
    root->SetParentStyle(false);
    root->SetStyle(msScriptStyle);
    root->GetOMMLRunProperties(run);
    EXPECT_EQ(run.StyleStep, -1);
    EXPECT_TRUE(OmmlOf(*root, nullptr, true)
                    .startsWith(QStringLiteral("<m:argPr><m:argSz m:val=\"-1\"/></m:argPr>")));
}

TEST(EqFoundationsAtomOmmlWriter, PassThroughAtomGivesItsContent)
{
    // The atom holds finished markup. Its scripts and link are ignored, both writers return the
    // stored text unchanged, and a clone keeps that text.
    TMathOOMLDelimitersAtom atom(nullptr, QStringLiteral("<m:d/>"));
    atom.AddSuperscript(Token(QStringLiteral("2")));
    atom.SetHyperlink(QStringLiteral("u"));
    EXPECT_EQ(atom.ToOMML(nullptr, true, true, QStringLiteral("F"), 24), QStringLiteral("<m:d/>"));
    EXPECT_EQ(atom.ToMathML(true, true), QStringLiteral("<m:d/>"));
    EXPECT_EQ(atom.GetSideClass(0), macInner);
    TMathAtomPtr copy = atom.CloneAtom(&atom);
    EXPECT_EQ(static_cast<TMathOOMLDelimitersAtom&>(*copy).Content(), QStringLiteral("<m:d/>"));
}

TEST(EqFoundationsAtomTextWriter, ScriptsAroundTheBody)
{
    TMathAtomPtr atom = TokenWithScripts("x", "i", "2", "a", "b");
    // ToText writes the pre-superscript, the pre-subscript, the base, the superscript, then the
    // subscript followed by its own script: b, a, x, 2, i, k.
    atom->Subscript()->AddSuperscript(Token(QStringLiteral("k")));
    EXPECT_EQ(atom->ToText(), QStringLiteral("bax2ik"));
}

} // namespace
