/*
 * Implements the string forms of the lexemes and the construction of commands and groups. The
 * scan-based command constructor copies a scanned function and shifts its positions by AOffset, so
 * that they count within the whole text. A group takes its flags from its owner and its depth from
 * the owner's depth plus one, and it refuses nesting past MaxNesting. Macro expansions are counted
 * on the root group, so a single limit covers the whole text whichever nested group expands the
 * macro.
 */
#include "equation/syntax/ParserLexemes.h"

QString TParserSymbol::AsString() const
{
    // fromUcs4 with a length of 1 writes a code point above U+FFFF as two UTF-16 units.
    return QStringLiteral("SYMB(") + QString::fromUcs4(&FSymbol, 1) + u')';
}

QString TParserNumber::AsString() const
{
    return QStringLiteral("NUMBER(") + FNumber + u')';
}

TParserCommand::TParserCommand(TParserGroup* AGroup, const TParserFunction& AFunction, int AOffset)
    : TParserLexem(AGroup, AFunction.Position() + AOffset), FName(AFunction.Name()), FType(AFunction.Type()),
      FOrdValue(AFunction.OrdValue()), FSizes(AFunction.Sizes()), FOptional(AFunction.Optional()),
      FOptionPosition(AFunction.OptionPosition() == 0 ? 0 : AFunction.OptionPosition() + AOffset),
      FParams(AFunction.Params()), FDelim1(AFunction.Delim1()), FDelim2(AFunction.Delim2()),
      FEnvName(AFunction.EnvName())
{
    // Each parameter's position is moved into whole-text coordinates, matching the command's own
    // position.
    for (TParserParam& param : FParams)
        param.Position += AOffset;
}

TParserCommand::TParserCommand(TParserGroup* AGroup, int APosition, const QString& AName,
                               TMathFunctionType AType, qint32 AOrdValue)
    : TParserLexem(AGroup, APosition), FName(AName), FType(AType), FOrdValue(AOrdValue)
{}

TParserCommand::~TParserCommand() = default;

void TParserCommand::SetOptionGroup(std::unique_ptr<TParserGroup> AGroup)
{
    FOptionGroup = std::move(AGroup);
}

void TParserCommand::AddGroup(std::unique_ptr<TParserGroup> AGroup)
{
    FGroups.push_back(std::move(AGroup));
}

QString TParserCommand::AsString() const
{
    QString text = QStringLiteral("FUNC<") + FName + QStringLiteral(">[");
    // Once the option has been parsed into a group, the group's form is shown instead of the raw
    // option text.
    text += FOptionGroup ? FOptionGroup->AsString() : FOptional;
    text += u']';
    // Parsed groups are shown when there are any; before parsing, the raw parameter texts are
    // shown.
    if (!FGroups.empty()) {
        for (const auto& group : FGroups)
            text += u'{' + (group ? group->AsString() : QString()) + u'}';
    } else {
        for (const TParserParam& param : FParams)
            text += u'{' + param.Text + u'}';
    }
    return text;
}

TParserGroup::TParserGroup(TParserGroup* AGroup, int APosition) : TParserLexem(AGroup, APosition)
{
    // A root group keeps depth 0 and the default flags.
    if (!AGroup)
        return;
    FDepth = AGroup->FDepth + 1;
    // With MaxNesting at 256, an owner at depth 256 makes this group 257, which throws error 8 for
    // "{" at APosition.
    if (FDepth > MaxNesting)
        throw EMathParserException::CreateErrFmt(meInvalidChar, {QStringLiteral("{")}, APosition);
    // The flags are copied only once, at construction, so later changes to the owner do not reach
    // existing children.
    FReplaceEnitities = AGroup->FReplaceEnitities;
    FTexStyleNumberParse = AGroup->FTexStyleNumberParse;
    FCheckOnly = AGroup->FCheckOnly;
}

TParserGroup::~TParserGroup() = default;

void TParserGroup::CountMacroExpansion(const QString& AName, int APosition)
{
    TParserGroup* root = this;
    // The count is kept on the root, so expansions in every nested group add to the same total.
    while (root->Owner())
        root = root->Owner();
    // The counter is raised before the check, so the 4097th expansion throws.
    if (++root->FMacroExpansions > MaxMacroExpansions)
        throw EMathParserException::CreateErrFmt(meInvalidChar, {u'\\' + AName}, APosition);
}

QString TParserGroup::AsString() const
{
    QString text = QStringLiteral("GROUP[");
    for (const TParserLexemPtr& item : FItems)
        text += item->AsString() + u' ';
    return text + u']';
}
