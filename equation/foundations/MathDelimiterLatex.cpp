/*
 * Writes the LaTeX commands that open, separate, close and size a delimiter. Outside native
 * output, a character TeX does not accept as a delimiter is preceded by the null delimiter ".".
 */
#include "equation/foundations/MathDelimiterLatex.h"

#include "equation/foundations/MathCharTables.h"

namespace {

QString WithNullDelimiter(QString command, char32_t delimiter, bool notNative)
{
    // An empty command stays empty, so no stray "." is written.
    if (!command.isEmpty() && notNative && !IsLatexDelimiterChar(delimiter))
        command += u'.';
    return command;
}

} // namespace

QString DelimiterClassToLatex(TDelimiterClass AClass, char32_t AChar, bool ANotNative)
{
    QString command;
    switch (AClass) {
    case dcLeft:
        command = QStringLiteral("\\left");
        break;
    case dcMiddle:
        command = QStringLiteral("\\middle");
        break;
    case dcRight:
        command = QStringLiteral("\\right");
        break;
    default:
        break;
    }
    return WithNullDelimiter(command, AChar, ANotNative);
}

QString DelimiterSizeToLatex(TOperatorSize ASize, TDelimiterClass AClass, char32_t AChar, bool ANotNative,
                             const QString& ACustomSize)
{
    // Indexed directly by ASize.
    static const char* const sizeCommands[] = {"", "\\big", "\\Big", "\\bigg", "\\Bigg"};
    QString command;
    if (ASize >= osLarge1 && ASize <= osLarge4)
        command = QString::fromLatin1(sizeCommands[ASize]);
    else if (ASize == osCustom && !ANotNative)
        command = QStringLiteral("\\opsize");
    // Any other size, or osCustom outside native output, returns empty before a class letter is
    // added.
    if (command.isEmpty())
        return command;
    // "\big" of class dcRight becomes "\bigr".
    if (AClass == dcLeft)
        command += u'l';
    else if (AClass == dcMiddle)
        command += u'm';
    else if (AClass == dcRight)
        command += u'r';
    command = WithNullDelimiter(command, AChar, ANotNative);
    // Only native osCustom carries its size text, after a space.
    if (!ANotNative && ASize == osCustom && !ACustomSize.isEmpty())
        command += u' ' + ACustomSize;
    return command;
}
