#pragma once

#include <QString>
#include <QStringList>

// The ID a picture gets when it joins the table of figures: "FIG" and the text hash of the
// file's name (a random number without one) in at least six upper-case hexadecimal digits.
// When the topic holds that ID already (letter case ignored), "FIG_" and six hexadecimal
// digits that it does not hold.
QString NewPictureFigureID(const QString& AFileName, const QStringList& ATakenIDs);
