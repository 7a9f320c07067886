/*
 * Covers TMathFuncOpAtom behaviour that needs no layout. This includes recognising operator names
 * from strings and choosing limit positions. It also covers round-tripping atoms through the
 * binary record stream and the variant property, plus export to LaTeX in three compatibility
 * modes, MathML, OMML and editor stop counts. Small helpers build a named or user-defined function
 * and write or read a single atom record in memory. Records are compared byte for byte, so a
 * store, load and store sequence must reproduce the original bytes.
 */
#include "equation/atoms/FunctionAtoms.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/BigOperatorAtom.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/FunctionViewInfo.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathCharLatex.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes one atom record into an in-memory stream and returns its raw bytes for exact comparison.
QByteArray FunctionStoredRecord(const TMathAtom* AAtom)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, AAtom);
    return stream.Memory();
}

// Reads back one atom from the bytes; callers assert the result is not null.
TMathAtomPtr FunctionLoaded(const QByteArray& ABytes)
{
    delphi::TMemoryStream stream(ABytes);
    TValueReader reader(stream);
    return LoadAtom(reader);
}

std::unique_ptr<TMathFuncOpAtom> FunctionNamed(TMathOperator AOperator, TMathVariant AVariant = mvDefault)
{
    auto atom = std::make_unique<TMathFuncOpAtom>(nullptr, AOperator);
    atom->SetVariant(AVariant);
    return atom;
}

std::unique_ptr<TMathFuncOpAtom> FunctionUser(const QString& AName)
{
    return std::make_unique<TMathFuncOpAtom>(nullptr, moUserDefined, AName);
}

// The defines and packages the export requests are collected and then discarded; only the
// expression text is checked.
QString FunctionLatex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    return AAtom.ToLatex(false, AMode, defines, packages);
}

TEST(EqAtomsFunctions, EveryOperatorIsRecognisedByItsDisplayName)
{
    // Casting each integer in the range to an operator assumes every value from moArcCos to moCotg
    // is a valid operator.
    for (int value = moArcCos; value <= moCotg; ++value) {
        const auto op = TMathOperator(value);
        const QString name = MathOperatorDisplayName(op);
        ASSERT_FALSE(name.isEmpty()) << value;
        EXPECT_EQ(RecogniseMathOperatorName(name), op) << name.toStdString();
        // The single-word names are the native commands without their backslash.
        if (!name.contains(QChar(0x00A0))) {
            EXPECT_EQ(MathOperatorToLatex(op, lcmNative), u'\\' + name) << name.toStdString();
        }
    }
}

TEST(EqAtomsFunctions, NamesAreRecognisedExactlyOrAsTwoWordsWithAGap)
{
    const struct
    {
        QString name;
        TMathOperator expected;
    } cases[] = {
        {QStringLiteral("sin"), moSin},
        {QStringLiteral("Pr"), moPr},
        {QStringLiteral("Sin"), moUserDefined},
        {QStringLiteral("arg min"), moArgMin},
        {QStringLiteral("arg \t max"), moArgMax},
        {QStringLiteral("lim\u200Binf"), moLimInf},
        {QStringLiteral("lim\u2063sup"), moLimSup},
        {QStringLiteral("inj\u00A0lim"), moInjLim},
        {QStringLiteral("proj  lim"), moProjLim},
        {QStringLiteral("argmin"), moUserDefined},
        {QStringLiteral("arg x min"), moUserDefined},
        {QStringLiteral("lim sup "), moUserDefined},
        {QString(), moUserDefined},
    };
    // Matching is case-sensitive. A two-word name may be split by any run of spaces or tabs, a
    // zero-width space, an invisible separator or a no-break space. A name with no gap, an extra
    // word, a trailing space or no text is kept as a user name.
    for (const auto& c : cases) {
        auto atom = TMathFuncOpAtom::CreateWithName(nullptr, c.name);
        EXPECT_EQ(atom->FuncOperator(), c.expected) << c.name.toStdString();
        EXPECT_EQ(atom->UserOperator(), c.expected == moUserDefined ? c.name : QString())
            << c.name.toStdString();
    }
    auto atom = FunctionNamed(moSin);
    // SetStringValue re-runs recognition, so an unknown string turns a built-in operator into a
    // user-defined one.
    atom->SetStringValue(QStringLiteral("foo"));
    EXPECT_EQ(atom->FuncOperator(), moUserDefined);
    EXPECT_EQ(atom->GetStringValue(), QStringLiteral("foo"));
    atom->SetStringValue(QStringLiteral("arg  min"));
    EXPECT_EQ(atom->FuncOperator(), moArgMin);
    // A recognised two-word name is normalised to a single no-break space and the stored user name
    // is cleared.
    EXPECT_EQ(atom->GetStringValue(), QStringLiteral("arg\u00A0min"));
    EXPECT_EQ(atom->UserOperator(), QString());
}

TEST(EqAtomsFunctions, LimitsGoOverOnlyForTheLimitNamesInDisplayStyle)
{
    const struct
    {
        TMathOperator op;
        TMathLimitsPosition own;
        TMathStyle style;
        TMathLimitsPosition actual;
        TMathLimitsPosition ownResult;
    } cases[] = {
        {moLim, mlpDefault, msDisplayStyle, mlpOver, mlpOver},
        {moLim, mlpDefault, msDisplayStyleCramped, mlpOver, mlpOver},
        {moLim, mlpDefault, msTextStyle, mlpAfter, mlpOver},
        {moLim, mlpAfter, msDisplayStyle, mlpAfter, mlpAfter},
        {moSin, mlpDefault, msDisplayStyle, mlpAfter, mlpAfter},
        {moSin, mlpOver, msTextStyle, mlpOver, mlpOver},
        {moArgMax, mlpDefault, msDisplayStyle, mlpOver, mlpOver},
        {moUserDefined, mlpDefault, msDisplayStyle, mlpAfter, mlpAfter},
    };
    // Only lim and the arg names are expected to put limits over by default, and only in display
    // or cramped display style. Text style still reports over as the own setting but yields beside
    // as the actual placement. An explicit own setting overrides the style in either direction.
    for (const auto& c : cases) {
        auto atom = FunctionNamed(c.op);
        atom->SetLimits(c.own);
        atom->SetParentStyle(false);
        atom->SetStyle(c.style);
        EXPECT_EQ(atom->GetActualLimits(), c.actual) << int(c.op) << ' ' << int(c.style);
        EXPECT_EQ(atom->GetOwnLimits(), c.ownResult) << int(c.op);
        // The side class is expected to be the operator class for every operator and style in the
        // table.
        EXPECT_EQ(atom->GetSideClass(0), macOp);
    }
}

TEST(EqAtomsFunctions, RecordsStoreTheUserNameOnlyForUserNames)
{
    auto sine = FunctionNamed(moSin, mvBold);
    const QByteArray sineRecord = FunctionStoredRecord(sine.get());
    // A built-in name's record must end with exactly these two bytes. SizeOfAtom must also predict
    // the written length.
    EXPECT_TRUE(sineRecord.endsWith(QByteArray("\x20\x03", 2)));
    EXPECT_EQ(SizeOfAtom(sine.get()), sineRecord.size());

    auto user = FunctionUser(QStringLiteral("foo"));
    user->SetLimits(mlpOver);
    user->AddSubscript(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    const QByteArray userRecord = FunctionStoredRecord(user.get());
    EXPECT_EQ(SizeOfAtom(user.get()), userRecord.size());

    // Each record must load back as a "fop" atom and store to the same bytes, for both the
    // built-in name and the user name with limits and a subscript.
    for (const QByteArray& record : {sineRecord, userRecord}) {
        const TMathAtomPtr loaded = FunctionLoaded(record);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetAtomTag(), QStringLiteral("fop"));
        EXPECT_EQ(FunctionStoredRecord(loaded.get()), record);
    }
    const TMathAtomPtr loadedUser = FunctionLoaded(userRecord);
    EXPECT_EQ(static_cast<TMathFuncOpAtom&>(*loadedUser).UserOperator(), QStringLiteral("foo"));
    EXPECT_EQ(loadedUser->ToText(), user->ToText());
}

TEST(EqAtomsFunctions, VariantIsPropertyFourAndReadsUpright)
{
    auto atom = FunctionNamed(moCos);
    EXPECT_EQ(atom->GetVariant(), mvNormal);
    // Only property index 4 is settable here; the payload below is one byte taken from the enum's
    // storage.
    EXPECT_TRUE(atom->CanSetAtomProperty(4));
    EXPECT_FALSE(atom->CanSetAtomProperty(3));
    const TMathVariant bold = mvDefaultBold;
    atom->SetAtomProperty(4, QByteArray(reinterpret_cast<const char*>(&bold), 1));
    // Variant() returns the stored value, while GetVariant() resolves it: default resolves to
    // normal and default-bold to bold.
    EXPECT_EQ(atom->Variant(), mvDefaultBold);
    EXPECT_EQ(atom->GetVariant(), mvBold);

    // An upright request leaves an unstyled name unstyled; a set variant combines.
    auto plain = FunctionNamed(moCos);
    // Requesting upright on an unstyled name leaves it at default. Bold is then applied, but an
    // italic request with false keeps bold.
    plain->TrySetVariant(mvNormal, true);
    EXPECT_EQ(plain->Variant(), mvDefault);
    plain->TrySetVariant(mvBold, true);
    EXPECT_EQ(plain->Variant(), mvBold);
    plain->TrySetVariant(mvItalic, false);
    EXPECT_EQ(plain->Variant(), mvBold);
}

TEST(EqAtomsFunctions, LatexPerFlavour)
{
    using TMaker = std::function<TMathAtomPtr()>;
    // Sets the limit position and adds a subscript, so the export must show whether limits are
    // over or beside.
    const auto withLimits = [](TMathAtomPtr AAtom, TMathLimitsPosition ALimits) {
        AAtom->SetLimits(ALimits);
        AAtom->AddSubscript(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
        return AAtom;
    };
    const struct
    {
        const char* name;
        TMaker make;
        QString native;
        QString classic;
        QString mathJax;
    } cases[] = {
        {"sin", [] { return FunctionNamed(moSin); }, QStringLiteral("\\sin"), QStringLiteral("\\sin"),
         QStringLiteral("\\sin")},
        {"arg min", [] { return FunctionNamed(moArgMin); }, QStringLiteral("\\argmin"),
         QStringLiteral("\\operatorname{arg min}"), QStringLiteral("\\operatorname{arg min}")},
        {"tg", [] { return FunctionNamed(moTg); }, QStringLiteral("\\tg"),
         QStringLiteral("\\operatorname{tg}"), QStringLiteral("\\operatorname{tg}")},
        {"user name", [] { return FunctionUser(QStringLiteral("foo")); },
         QStringLiteral("\\operatorname{foo}"), QStringLiteral("\\operatorname{foo}"),
         QStringLiteral("\\operatorname{foo}")},
        {"user name with limits", [&] { return withLimits(FunctionUser(QStringLiteral("foo")), mlpOver); },
         QStringLiteral("\\operatorname{foo}\\limits_{x}"),
         QStringLiteral("\\operatorname*{foo}\\limits_{x}"),
         QStringLiteral("\\operatorname*{foo}\\limits_{x}")},
        {"lim without limits", [&] { return withLimits(FunctionNamed(moLim), mlpAfter); },
         QStringLiteral("\\lim\\nolimits_{x}"), QStringLiteral("\\lim\\nolimits_{x}"),
         QStringLiteral("\\lim\\nolimits_{x}")},
        {"bold sin", [] { return FunctionNamed(moSin, mvBold); }, QStringLiteral("\\mathbf{\\sin}"),
         QStringLiteral("\\operatorname{\\mathbf{sin}}"), QStringLiteral("\\operatorname{\\mathbf{sin}}")},
        {"bold arg min", [] { return FunctionNamed(moArgMin, mvBold); }, QStringLiteral("\\mathbf{\\argmin}"),
         QStringLiteral("\\operatorname{\\mathbf{arg\\symbol{\"00A0} min}}"),
         QStringLiteral("\\operatorname{\\mathbf{arg\\unicode{x00A0} min}}")},
        {"sans-serif italic sin", [] { return FunctionNamed(moSin, mvSansSerifItalic); },
         QStringLiteral("\\mathsfit{\\sin}"), QStringLiteral("\\operatorname{\\mathsfit{sin}}"),
         QStringLiteral("\\operatorname{\\mmlToken{mi}[mathvariant=\"sans-serif-italic\"]{sin}}")},
    };
    for (const auto& c : cases) {
        const TMathAtomPtr atom = c.make();
        // Each case is written in all three modes from the same atom, so writing one mode must not
        // change the atom.
        for (const auto& [mode, expected] : {std::pair(lcmNative, c.native), std::pair(lcmClassic, c.classic),
                                             std::pair(lcmMathJax, c.mathJax)}) {
            const QString written = FunctionLatex(*atom, mode);
            EXPECT_EQ(written, expected) << c.name << ' ' << int(mode) << ": " << written.toStdString();
        }
    }
}

TEST(EqAtomsFunctions, MathMLIsAnUprightOperatorIdentifier)
{
    // Names are exported as an upright mi tagged with the op class. The no-break space becomes a
    // numeric entity and markup characters in user names are escaped.
    EXPECT_EQ(FunctionNamed(moSin)->ToMathML(false, false),
              QStringLiteral("<mi mathvariant=\"normal\" mme-texclass=\"op\">sin</mi>"));
    EXPECT_EQ(FunctionNamed(moArgMin, mvBold)->ToMathML(false, false),
              QStringLiteral("<mi mathvariant=\"bold\" mme-texclass=\"op\">arg&#xA0;min</mi>"));
    EXPECT_EQ(FunctionUser(QStringLiteral("a<b"))->ToMathML(false, false),
              QStringLiteral("<mi mathvariant=\"normal\" mme-texclass=\"op\">a&lt;b</mi>"));
    // Limits set above and below become an munder.
    auto lim = FunctionNamed(moLim);
    // No style is set here, yet lim with a subscript is expected to export as munder.
    lim->AddSubscript(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    EXPECT_TRUE(lim->ToMathML(false, false).startsWith(QStringLiteral("<munder>")))
        << lim->ToMathML(false, false).toStdString();
    EXPECT_EQ(FunctionNamed(moLim)->ToText(), QStringLiteral("lim"));
}

TEST(EqAtomsFunctions, OmmlFunctionNamesCarryTheirLimits)
{
    auto lim = FunctionNamed(moLim);
    lim->AddSubscript(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
    // The lim name and its lower limit go inside fName as a limLow, followed by an empty argument
    // element.
    const QString limOmml = lim->ToOMML(nullptr, false, false, QString(), 24);
    EXPECT_TRUE(limOmml.startsWith(QStringLiteral("<m:func><m:funcPr><m:ctrlPr>"))) << limOmml.toStdString();
    EXPECT_TRUE(limOmml.contains(QStringLiteral("</m:funcPr><m:fName><m:limLow><m:e><m:r>")))
        << limOmml.toStdString();
    EXPECT_TRUE(limOmml.contains(QStringLiteral("<m:t xml:space=\"preserve\">lim</m:t></m:r></m:e><m:lim>")));
    EXPECT_TRUE(limOmml.endsWith(QStringLiteral("</m:lim></m:limLow></m:fName><m:e></m:e></m:func>")));

    // A side script, and inside an argument the control properties close the name instead.
    auto sine = FunctionNamed(moSin);
    sine->AddSuperscript(std::make_unique<TMathNumberAtom>(nullptr, QStringLiteral("2")));
    // With the second argument true, ctrlPr is written after the script inside fName rather than
    // inside funcPr.
    const QString sineOmml = sine->ToOMML(nullptr, true, false, QString(), 24);
    EXPECT_TRUE(
        sineOmml.startsWith(QStringLiteral("<m:func><m:funcPr></m:funcPr><m:fName><m:sSup><m:e><m:r>")))
        << sineOmml.toStdString();
    EXPECT_TRUE(sineOmml.contains(QStringLiteral("</m:sSup><m:ctrlPr>")));
    EXPECT_TRUE(sineOmml.contains(QStringLiteral("</m:e><m:sup>")));

    // A link wraps the whole function once.
    auto linked = FunctionNamed(moCos);
    linked->SetHyperlink(QStringLiteral("#c"));
    // The hyperlink is written once, around the whole func element, not around the name as well.
    const QString linkedOmml = linked->ToOMML(nullptr, true, false, QString(), 24);
    EXPECT_TRUE(
        linkedOmml.startsWith(QStringLiteral("<w:hyperlink w:anchor=\"#c\"><m:func><m:funcPr><m:ctrlPr>")))
        << linkedOmml.toStdString();
    EXPECT_EQ(linkedOmml.count(QStringLiteral("<w:hyperlink")), 1);
}

TEST(EqAtomsFunctions, EditStopsStandBetweenTheNameCharacters)
{
    auto atom = FunctionNamed(moArgMax);
    TMathFuncOpEditInfo info(atom.get());
    info.UpdateStopProperties(false, nullptr);
    EXPECT_EQ(info.BaseStops(), 7);
    EXPECT_TRUE(info.AfterItemStopInclude());
}

// Puts the atoms into one list so the export sees a named function and the atoms that follow it as
// a row.
QString FunctionRowMathML(std::vector<TMathAtomPtr> AAtoms, bool AOfficeStyle)
{
    TMathAtomList list;
    list.AddAtoms(std::move(AAtoms));
    return list.ToMathML(false, AOfficeStyle);
}

TEST(EqAtomsFunctions, MathMLRowsApplyANamedFunctionToWhatFollows)
{
    const auto row = [](bool ABigOperator) {
        std::vector<TMathAtomPtr> atoms;
        if (ABigOperator)
            atoms.push_back(std::make_unique<TMathBigOpAtom>(nullptr, U'\u2211'));
        else
            atoms.push_back(FunctionNamed(moSin));
        atoms.push_back(std::make_unique<TMathAlphaAtom>(nullptr, U'x'));
        atoms.push_back(std::make_unique<TMathOrdinaryAtom>(nullptr, U'!'));
        return atoms;
    };
    const QString sine = QStringLiteral("<mi mathvariant=\"normal\" mme-texclass=\"op\">sin</mi>");
    const QString sum =
        QStringLiteral("<mo mme-texclass=\"op\" largeop=\"true\" movablelimits=\"true\">&#x2211;</mo>");
    const QString x = QStringLiteral("<mi>x</mi>");
    const QString bang = QStringLiteral("<mo>!</mo>");
    const struct
    {
        const char* name;
        bool bigOperator;
        bool office;
        QString expected;
    } cases[] = {
        {"sin", false, false,
         QStringLiteral("<mrow>") + sine + QStringLiteral("<mo>&#x2061;</mo>") + x + bang +
             QStringLiteral("</mrow>")},
        {"sum", true, false, QStringLiteral("<mrow>") + sum + x + bang + QStringLiteral("</mrow>")},
        {"office sin", false, true,
         QStringLiteral("<mrow><mrow>") + sine + QStringLiteral("<mo>&#x2061;</mo><mrow>") + x +
             QStringLiteral("</mrow></mrow>") + bang + QStringLiteral("</mrow>")},
        {"office sum", true, true,
         QStringLiteral("<mrow><mrow>") + sum + QStringLiteral("<mrow>") + x +
             QStringLiteral("</mrow></mrow>") + bang + QStringLiteral("</mrow>")},
    };
    // A named function is followed by the invisible function application operator, while the sum
    // is not. In office style, the operator and the atom after it are grouped in nested mrows, and
    // the factorial stays outside that group.
    for (const auto& c : cases) {
        const QString written = FunctionRowMathML(row(c.bigOperator), c.office);
        EXPECT_EQ(written, c.expected) << c.name << ": " << written.toStdString();
    }
}

} // namespace
