/*
 * Tests how parsed LaTeX groups are turned into atom lists. BuildList parses text into a root
 * group and collects the top list from it. BuildText describes the result, or the parser error, as
 * one line that the tables can compare. One test installs a command handler that stands in for
 * "\left", "\right" and "\scriptstyle", to show that a command's delimiter and style settings
 * reach the atom that follows. The last test ties the parser's nesting limit to the depth that the
 * stream reader accepts.
 */
#include "equation/syntax/AtomListBuilder.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/AtomList.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/syntax/ExpressionParserCommands.h"
#include "equation/syntax/ParserLexemes.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// An atom as "tag:text", a list as "[items]", scripts as "^(...)" and "_(...)".
QString DescribeBuiltAtom(TMathAtom* AAtom)
{
    // Recurses through nested lists and scripts, so a single string shows the whole structure,
    // including empty groups as "[]".
    QString text;
    if (auto* list = dynamic_cast<TMathAtomList*>(AAtom)) {
        QStringList items;
        for (const TMathAtomPtr& item : list->List())
            items.append(DescribeBuiltAtom(item.get()));
        text = u'[' + items.join(u' ') + u']';
    } else {
        text = AAtom->GetAtomTag() + u':' + AAtom->BodyToText();
    }
    if (AAtom->Subscript())
        text += QStringLiteral("_(%1)").arg(DescribeBuiltAtom(AAtom->Subscript()));
    if (AAtom->Superscript())
        text += QStringLiteral("^(%1)").arg(DescribeBuiltAtom(AAtom->Superscript()));
    return text;
}

std::unique_ptr<TMathAtomList> BuildList(const QString& AText, bool AReplaceEntities = true)
{
    // The root group has no parent. The replace switch must be set before parsing because entities
    // are replaced as the lexemes are read.
    TParserGroup root(nullptr, 0);
    root.SetReplaceEnitities(AReplaceEntities);
    TParserGroup::ParseExpression(AText, root);
    auto list = std::make_unique<TMathAtomList>();
    root.GetTopList(*list);
    return list;
}

QString BuildText(const QString& AText, bool AReplaceEntities = true)
{
    // Parser failures become text with the code, position and message, so the error cases share
    // the same table form as the success cases.
    try {
        return DescribeBuiltAtom(BuildList(AText, AReplaceEntities).get());
    } catch (const EMathParserException& e) {
        return QStringLiteral("error %1 at %2: %3").arg(int(e.Code())).arg(e.Position()).arg(e.Message());
    }
}

// "\left" and "\right" leave a pending stretch delimiter; "\scriptstyle" styles the rest of the list.
class EqSyntaxDelimiterHandler : public TParserCommandHandler
{
public:
    // Each command makes no atom of its own, which is why it returns false. It only changes the
    // group stack, and the next atom built picks up those changes.
    void ParseInline(TParserCommand& /*ACommand*/) override {}
    bool GetAtom(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& /*Atom*/) override
    {
        if (ACommand.Name() == u"scriptstyle") {
            Stack.ParentStyle = false;
            Stack.CurrentStyle = msScriptStyle;
            return false;
        }
        // "\left" and "\right" both mark the next atom as a stretched delimiter, and only the
        // command name chooses the side.
        Stack.AddProperties.Include(lapDelimiter);
        Stack.DelimiterSize = dstStretch;
        Stack.DelimiterClass = ACommand.Name() == u"left" ? dcLeft : dcRight;
        return false;
    }
};

struct EqSyntaxBuildCase
{
    const char* Text;
    const char* Expected;
};

} // namespace

TEST(EqSyntaxAtomListBuilder, CharactersNumbersGroupsAndScriptsBecomeAtoms)
{
    // An empty group becomes an empty list, so "^2" puts its script on "[]". A trailing "^" with
    // nothing after it adds no script, and "&" becomes a space atom.
    const EqSyntaxBuildCase cases[] = {
        {"x_1^2", "[alp:x_(num:1)^(num:2)]"},
        {"^2", "[[]^(num:2)]"},
        {"x^{}", "[alp:x^([])]"},
        {"x^", "[alp:x]"},
        {"{x}", "[[alp:x]]"},
        {"x^{a_1}y", "[alp:x^([alp:a_(num:1)]) alp:y]"},
        {"12.5+{}", "[num:12.5 opp:+ []]"},
        {"a&b", "[alp:a spc: alp:b]"},
        // A character beyond the first plane is one atom, not two halves.
        {"\U0001D509x^\U0001D7D0", "[alp:F alp:x^(num:2)]"},
    };
    for (const EqSyntaxBuildCase& c : cases)
        EXPECT_EQ(BuildText(QString::fromUtf8(c.Text)).toStdString(), c.Expected) << c.Text;
}

TEST(EqSyntaxAtomListBuilder, EntityReplacementFollowsTheGroupSwitch)
{
    // Both lists have five atoms. Only the group switch decides whether the prime, hyphen and star
    // become the prime, minus and asterisk operator characters.
    const std::unique_ptr<TMathAtomList> replaced = BuildList(QStringLiteral("a'-b*"));
    const std::unique_ptr<TMathAtomList> plain = BuildList(QStringLiteral("a'-b*"), false);
    ASSERT_EQ(replaced->Count(), 5);
    ASSERT_EQ(plain->Count(), 5);
    const char16_t expectedReplaced[] = {u'a', u'\u2032', u'\u2212', u'b', u'\u2217'};
    const char16_t expectedPlain[] = {u'a', u'\'', u'-', u'b', u'*'};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(replaced->List()[i]->BodyToText(), QString(QChar(expectedReplaced[i]))) << i;
        EXPECT_EQ(plain->List()[i]->BodyToText(), QString(QChar(expectedPlain[i]))) << i;
    }
}

TEST(EqSyntaxAtomListBuilder, ScriptErrorsPointAtTheOffendingLexeme)
{
    const EqSyntaxBuildCase cases[] = {
        {"x^^2", "error 13 at 3: Atom required but \"^\" found"},
        {"x^2^3", "error 11 at 5"},
        {"x_1^2_3", "error 12 at 7"},
        {"x_1y_2^3_4", "error 12 at 10"},
    };
    // Only the prefix up to each expected length is compared, so the code and position are checked
    // without fixing the rest of the message.
    for (const EqSyntaxBuildCase& c : cases)
        EXPECT_EQ(BuildText(QString::fromUtf8(c.Text)).left(int(strlen(c.Expected))).toStdString(),
                  c.Expected)
            << c.Text;
}

TEST(EqSyntaxAtomListBuilder, PendingDelimiterAndStateFromCommandsReachTheNextAtom)
{
    EqSyntaxDelimiterHandler handler;
    // The handler is global and points at a local object, so it is removed before any ASSERT could
    // return early and leave it in place.
    SetParserCommandHandler(&handler);
    const std::unique_ptr<TMathAtomList> fenced = BuildList(QStringLiteral("\\left( x \\right)"));
    const std::unique_ptr<TMathAtomList> empty = BuildList(QStringLiteral("\\left. x^2"));
    const std::unique_ptr<TMathAtomList> styled = BuildList(QStringLiteral("a\\scriptstyle b^c"));
    SetParserCommandHandler(nullptr);

    ASSERT_EQ(fenced->Count(), 3);
    EXPECT_EQ(fenced->List()[0]->DelimiterClass(), dcLeft);
    EXPECT_EQ(fenced->List()[1]->DelimiterClass(), dcNotDefine);
    EXPECT_EQ(fenced->List()[2]->DelimiterClass(), dcRight);
    EXPECT_EQ(fenced->List()[2]->BodyToText(), QStringLiteral(")"));

    ASSERT_EQ(empty->Count(), 2);
    // "\left." has no delimiter character, so the left delimiter setting goes to a space atom, and
    // the "x" after it stays undefined.
    auto* space = dynamic_cast<TMathSpaceAtom*>(empty->List()[0].get());
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->DelimiterClass(), dcLeft);
    EXPECT_EQ(empty->List()[1]->DelimiterClass(), dcNotDefine);

    ASSERT_EQ(styled->Count(), 2);
    // The style change affects only later atoms. The superscript of the styled atom still follows
    // its parent's style.
    EXPECT_TRUE(styled->List()[0]->ParentStyle());
    EXPECT_FALSE(styled->List()[1]->ParentStyle());
    EXPECT_EQ(styled->List()[1]->Style(), msScriptStyle);
    EXPECT_TRUE(styled->List()[1]->Superscript()->ParentStyle());
}

TEST(EqSyntaxAtomListBuilder, AtomsWithoutAFontCommandTakeTheEquationsFont)
{
    const std::unique_ptr<TMathAtomList> list = BuildList(QStringLiteral("x_1+{y}"));
    ASSERT_EQ(list->Count(), 3);
    const QString equationFont = QStringLiteral("Latin Modern Math");
    for (const TMathAtomPtr& item : list->List()) {
        EXPECT_TRUE(item->ParentFontname()) << item->GetAtomTag().toStdString();
        EXPECT_EQ(item->GetFontname(equationFont), equationFont);
    }
}

TEST(EqSyntaxAtomListBuilder, UnwrapKeepsAnEmptyListOnlyWhenAsked)
{
    // The second argument decides whether an empty list comes back or is dropped as null.
    EXPECT_EQ(UnwrapAtomList(std::make_unique<TMathAtomList>(), false, true), nullptr);
    EXPECT_NE(UnwrapAtomList(std::make_unique<TMathAtomList>(), true, true), nullptr);
    TParserGroup root(nullptr, 0);
    TParserGroup::ParseExpression(QStringLiteral("x"), root);
    // A group with one atom unwraps to that atom, while a group with two atoms stays a list.
    EXPECT_EQ(DescribeBuiltAtom(GroupToAtom(root, true, TGroupStackProperties::Default()).get()),
              QStringLiteral("alp:x"));
    TParserGroup pair(nullptr, 0);
    TParserGroup::ParseExpression(QStringLiteral("xy"), pair);
    EXPECT_EQ(DescribeBuiltAtom(GroupToAtom(pair, false, TGroupStackProperties::Default()).get()),
              QStringLiteral("[alp:x alp:y]"));
}

TEST(EqSyntaxAtomListBuilder, AtomsNestNoDeeperThanTheStreamReads)
{
    const auto nested = [](int ALevels, const QString& AInner) {
        return QString(ALevels, u'{') + AInner + QString(ALevels, u'}');
    };
    // 254 braces around "x" parse, but 255 fail at the 255th brace. A superscript uses up one more
    // level, so 254 braces around "x^2" already fail. With nothing inside, 255 braces still parse.
    EXPECT_TRUE(BuildText(nested(254, QStringLiteral("x"))).startsWith(QStringLiteral("[[[")));
    EXPECT_EQ(BuildText(nested(255, QStringLiteral("x"))).toStdString(),
              "error 8 at 255: Unexpected symbol \"{\"");
    EXPECT_EQ(BuildText(nested(254, QStringLiteral("x^2"))).toStdString(),
              "error 8 at 254: Unexpected symbol \"{\"");
    EXPECT_EQ(BuildText(nested(255, QString())).left(7).toStdString(), "[[[[[[[");

    // The deepest text that parses with a script must also load back after storing. This ties the
    // parser's limit to the depth the reader accepts.
    const std::unique_ptr<TMathAtomList> deepest = BuildList(nested(253, QStringLiteral("x^2")));
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, deepest.get());
    delphi::TMemoryStream stored(stream.Memory());
    TValueReader reader(stored);
    EXPECT_NE(LoadAtom(reader), nullptr);
}
