/*
 * Shared readers that turn a command's raw parameter and option texts into checked values, sizes
 * and parsed groups. A failure throws EMathParserException with the position of the offending
 * text, while the Try functions report failure by their return value. Sizes and groups are
 * appended to the command in call order, and builders index them in that order.
 */
#include "equation/syntax/ParserCommandArguments.h"

#include "equation/syntax/ParserChar.h"
#include "equation/syntax/ParserLexemes.h"

#include <limits>

void AddDimensionParam(TParserCommand& ACommand, const QString& AText, int APosition,
                       TDimensionEntities AEntities)
{
    TTeXSize size;
    // A failed parse throws before Sizes is touched, so the indices of sizes already appended stay
    // valid.
    if (!TParserChar::ParseDimension(AEntities.Relative, AEntities.Size, AText, AEntities.Default, size))
        throw EMathParserException::CreateErr(meInvalidDimensionFormat, APosition);
    ACommand.Sizes().append(size);
}

TMathColor ReadColorParam(const QString& AText, bool AAllowTransparent, int APosition)
{
    TMathColor color = clMathDefault;
    // Blanks around the name are trimmed before lookup, but the error quotes the text as given.
    if (!LatexStrToColor(AText.trimmed(), AAllowTransparent, color))
        throw EMathParserException::CreateErrFmt(meInvalidColor, {AText}, APosition);
    return color;
}

bool TryReadInteger(const QString& AText, qint32& AValue)
{
    const QString text = AText.trimmed();
    bool ok = false;
    // A "$" switches the rest of the text to hexadecimal, so "$FF" gives 255; any other text is
    // decimal. Reading into 64 bits lets out-of-range values be detected rather than wrap.
    const qint64 value = TParserChar::IsDollarSign(TParserChar::At(text, 1)) ? text.mid(1).toLongLong(&ok, 16)
                                                                             : text.toLongLong(&ok, 10);
    // A value beyond qint32, such as "3000000000", fails instead of being truncated.
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return false;
    AValue = qint32(value);
    return true;
}

bool IsCharacterCode(qint32 ACode)
{
    // Zero, negatives, the surrogate range D800 to DFFF and anything above 10FFFF are rejected.
    return ACode > 0 && ACode <= 0x10FFFF && (ACode < 0xD800 || ACode > 0xDFFF);
}

bool TryReadCharacterCode(const QString& AText, qint32& ACode)
{
    const QString text = AText.trimmed();
    // A lone "x" falls through to the integer reader and fails there, while "x41" gives 65.
    if (text.size() > 1 && (text.front() == u'x' || text.front() == u'X')) {
        bool ok = false;
        const qint64 value = text.mid(1).toLongLong(&ok, 16);
        // This bound keeps the cast below from truncating; the final IsCharacterCode still rejects
        // surrogates and zero.
        if (!ok || value < 0 || value > 0x10FFFF)
            return false;
        ACode = qint32(value);
    } else if (!TryReadInteger(text, ACode)) {
        return false;
    }
    return IsCharacterCode(ACode);
}

qint32 ReadIntegerParam(const QString& AText, int APosition, qint32 AMinimum, TMathErrorId AError)
{
    qint32 value = 0;
    // Unreadable text and text below the minimum raise the same error, which the caller chooses.
    if (!TryReadInteger(AText, value) || value < AMinimum)
        throw EMathParserException::CreateErrFmt(AError, {AText}, APosition);
    return value;
}

void ReadBreakAlignOption(TParserCommand& ACommand)
{
    if (ACommand.OptionPosition() != 0)
        ACommand.Values().BreakAlignAt =
            ReadIntegerParam(ACommand.Optional(), ACommand.OptionPosition(), 0, mePositiveNumberRequired);
}

QString ReadOptionLetters(const TParserCommand& ACommand, const QString& ALetters)
{
    QString letters = ACommand.Optional();
    QChar wrong;
    int wrongAt = 0;
    // The letters are checked and rewritten in place. The error position is the option's position
    // plus the offset of the bad character, minus one.
    if (!TParserChar::CheckAndPrepareParam(letters, ALetters, wrong, wrongAt))
        throw EMathParserException::CreateErrFmt(meInvalidCharInParam, {QString(wrong)},
                                                 ACommand.OptionPosition() + wrongAt - 1);
    return letters;
}

char32_t DelimiterFromChar(char32_t AChar)
{
    // Zero means no delimiter to the callers.
    return AChar == U'.' || AChar == U'0' ? 0 : AChar;
}

void AddParamGroup(TParserCommand& ACommand, int AIndex)
{
    const TParserParam& param = ACommand.Params()[AIndex];
    // The group is placed one before the parameter text's position and is filled by parsing that
    // text.
    auto group = std::make_unique<TParserGroup>(ACommand.Owner(), param.Position - 1);
    TParserGroup::ParseExpression(param.Text, *group);
    ACommand.AddGroup(std::move(group));
}

void AddParamGroups(TParserCommand& ACommand)
{
    // Groups follow parameter order, so Groups()[i] matches Params()[i] only when every parameter
    // comes through here.
    for (int i = 0; i < ACommand.Params().size(); ++i)
        AddParamGroup(ACommand, i);
}

void SetOptionGroupFromText(TParserCommand& ACommand)
{
    // When no option was given, the option group stays unset.
    if (ACommand.OptionPosition() == 0)
        return;
    auto group = std::make_unique<TParserGroup>(ACommand.Owner(), ACommand.OptionPosition() - 1);
    TParserGroup::ParseExpression(ACommand.Optional(), *group);
    ACommand.SetOptionGroup(std::move(group));
}
