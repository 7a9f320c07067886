/*
 * Adds, finds and removes the numbering prefix of a caption. Kinds 1 to 3 each have a counter
 * variable and a default prefix built around it, and the user's last prefix for that kind wins
 * over the default. Any other kind has no variable, so its text never counts as having a prefix.
 */
#include "shell/QZCaptionNumbering.h"

#include "shell/QZUserRegSettings.h"

namespace {

QString counterVariable(int AKind)
{
    switch (AKind) {
    case 1:
        return QStringLiteral("<%QZFIGCOUNTER%>");
    case 2:
        return QStringLiteral("<%QZTBLCOUNTER%>");
    case 3:
        return QStringLiteral("<%QZUSRCOUNTER%>");
    default:
        return QString();
    }
}

QString defaultPrefix(int AKind)
{
    switch (AKind) {
    case 1:
        return QStringLiteral("Figure %1: ").arg(counterVariable(AKind));
    case 2:
        return QStringLiteral("Table %1: ").arg(counterVariable(AKind));
    case 3:
        return QStringLiteral("UserFigure %1: ").arg(counterVariable(AKind));
    default:
        return QString();
    }
}

QString lastPrefix(int AKind)
{
    if (!UserSettings)
        return QString();
    switch (AKind) {
    case 1:
        return UserSettings->LastFigureLabel;
    case 2:
        return UserSettings->LastTableLabel;
    case 3:
        return UserSettings->LastUserLabel;
    default:
        return QString();
    }
}

bool isPrefixTail(QChar ACharacter)
{
    return ACharacter == u' ' || ACharacter == u'-' || ACharacter == u'.' || ACharacter == u':';
}

} // namespace

bool HasCaptionCounter(const QString& AText, int AKind)
{
    const QString variable = counterVariable(AKind);
    return !variable.isEmpty() && AText.contains(variable);
}

QString GetCaptionNumberPrefix(const QString& AText, int AKind)
{
    if (!HasCaptionCounter(AText, AKind))
        return QString();
    const QString variable = counterVariable(AKind);
    // The prefix ends after the first occurrence of the variable plus any blanks, '-', '.' and ':'
    // that follow it; for "Figure <%QZFIGCOUNTER%>: Sunset" it is everything before "Sunset".
    qsizetype end = AText.indexOf(variable) + variable.size();
    while (end < AText.size() && isPrefixTail(AText[end]))
        ++end;
    return AText.left(end);
}

QString SetCaptionNumbering(const QString& AText, bool AAdd, int AKind)
{
    // Nothing changes when the text already has or lacks the counter as AAdd asks; removing from
    // an unknown kind's text also lands here.
    if (HasCaptionCounter(AText, AKind) == AAdd)
        return AText;
    if (!AAdd)
        return AText.mid(GetCaptionNumberPrefix(AText, AKind).size());
    QString prefix = lastPrefix(AKind);
    // A blank saved prefix counts as none.
    if (prefix.trimmed().isEmpty())
        prefix = defaultPrefix(AKind);
    qsizetype start = 0;
    // Leading spaces of the text are dropped before the prefix is put in front.
    while (start < AText.size() && AText[start] == u' ')
        ++start;
    return prefix + AText.mid(start);
}
