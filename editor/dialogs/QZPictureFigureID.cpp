/*
 * Makes a figure ID from a hash of the file name, or from a random number when there is no name.
 * It then draws "FIG_" IDs until one is not in the taken list.
 */
#include "editor/dialogs/QZPictureFigureID.h"

#include "core/uQZCommonFiles.h"
#include "core/uQZCommonText.h"

#include <QRandomGenerator>

namespace {

// bounded() excludes this limit, so every random value fits in six hex digits.
constexpr quint32 kFigureRandomLimit = 16777215;

QString FigureHex(quint32 AValue)
{
    // Pads to six digits, so 255 gives "0000FF". A longer hash keeps all its digits.
    return QString::number(AValue, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

bool IsTakenFigureID(const QStringList& ATakenIDs, const QString& AID)
{
    return ATakenIDs.contains(AID, Qt::CaseInsensitive);
}

} // namespace

QString NewPictureFigureID(const QString& AFileName, const QStringList& ATakenIDs)
{
    const QString name = ExtractFilePart(AFileName);
    const quint32 number =
        name.isEmpty() ? QRandomGenerator::global()->bounded(kFigureRandomLimit) : quint32(TextHash(name));
    QString id = QStringLiteral("FIG") + FigureHex(number);
    while (IsTakenFigureID(ATakenIDs, id))
        id = QStringLiteral("FIG_") + FigureHex(QRandomGenerator::global()->bounded(kFigureRandomLimit));
    return id;
}
