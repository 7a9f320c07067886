#pragma once

#include "equation/atoms/MatrixAtom.h"

#include <vector>

class TMathAtomList;

// While it lives, the spaces that spacing correction inserted into the matrix's cell lists are
// taken out of them, so that the writers never write them: the parser inserts them again on
// every reading. They go back into their places when it ends.
class TMatrixCorrectionSpacesHidden
{
public:
    explicit TMatrixCorrectionSpacesHidden(TMathMatrixAtom& AMatrix);
    TMatrixCorrectionSpacesHidden(const TMatrixCorrectionSpacesHidden&) = delete;
    TMatrixCorrectionSpacesHidden& operator=(const TMatrixCorrectionSpacesHidden&) = delete;
    ~TMatrixCorrectionSpacesHidden();

private:
    struct THiddenSpace
    {
        TMathAtomList* List;
        int Index;
        TMathAtomPtr Space;
    };
    std::vector<THiddenSpace> FHidden;
};

// The column definitions the matrix was given, rules included. The definitions the layout
// generates for surplus cells are left out: they always stand last with the default
// alignment, and a written text must not depend on whether the matrix has been drawn.
std::vector<const TColumnDef*> MatrixDefinedColumns(const TMathMatrixAtom& AMatrix);
// The number of content columns among AColumns.
int MatrixContentColumnCount(const std::vector<const TColumnDef*>& AColumns);
// A content column's own alignment, else the matrix's default alignment.
TAtomAlign MatrixColumnAlign(const TMathMatrixAtom& AMatrix, const TColumnDef& AColumn);
