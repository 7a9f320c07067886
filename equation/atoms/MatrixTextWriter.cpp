/*
 * Produces a matrix's plain text by joining each row's non-null cell texts in order. A
 * TMatrixCorrectionSpacesHidden keeps spacing-correction spaces out of the cells for the whole
 * join.
 */
#include "equation/atoms/MatrixAtom.h"

#include "equation/atoms/MatrixWriterSupport.h"

QString TMathMatrixRow::ToText()
{
    QString text;
    for (const TMathAtomPtr& cell : FColumns) {
        if (cell)
            text += cell->ToText();
    }
    return text;
}

QString TMathMatrixAtom::BodyToText()
{
    const TMatrixCorrectionSpacesHidden hidden(*this);
    QString text;
    for (const TMathMatrixBaseRowPtr& entry : FRows)
        text += entry->ToText();
    return text;
}
