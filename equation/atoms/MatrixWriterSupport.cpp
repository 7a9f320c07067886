/*
 * Helps the matrix writers. A guard object takes spacing-correction spaces out of every cell list
 * for as long as it lives and puts them back in reverse order when it is destroyed. Free functions
 * pick out the column definitions the matrix was given, count their content columns and resolve a
 * column's alignment.
 */
#include "equation/atoms/MatrixWriterSupport.h"

#include "equation/atoms/AtomList.h"
#include "equation/atoms/SpaceAtoms.h"

#include <algorithm>

namespace {

bool IsCorrectionSpace(const TMathAtom& AAtom)
{
    const auto* space = dynamic_cast<const TMathSpaceAtom*>(&AAtom);
    // Only space atoms flagged as spacing correction count; every other atom stays in place.
    return space && space->SpacingCorrection();
}

} // namespace

TMatrixCorrectionSpacesHidden::TMatrixCorrectionSpacesHidden(TMathMatrixAtom& AMatrix)
{
    for (const TMathMatrixBaseRowPtr& entry : AMatrix.Rows()) {
        const auto* row = dynamic_cast<const TMathMatrixRow*>(entry.get());
        // Rule entries have no cells.
        if (!row)
            continue;
        for (const TMathAtomPtr& cell : row->Columns()) {
            auto* list = dynamic_cast<TMathAtomList*>(cell.get());
            // Cells that are not atom lists are left as they are.
            if (!list)
                continue;
            // Walking backwards means removing entry i never moves the entries still to be
            // visited, and each recorded index is the space's place in the list at the time of
            // removal.
            for (int i = list->Count() - 1; i >= 0; --i) {
                if (IsCorrectionSpace(*list->List()[std::size_t(i)]))
                    FHidden.push_back({list, i, std::move(list->RemoveAtoms(i, 1).front())});
            }
        }
    }
}

TMatrixCorrectionSpacesHidden::~TMatrixCorrectionSpacesHidden()
{
    // Back in reverse order of removal, so that every index is valid again when it is used.
    for (auto it = FHidden.rbegin(); it != FHidden.rend(); ++it)
        it->List->InsertAtom(it->Index, std::move(it->Space));
}

std::vector<const TColumnDef*> MatrixDefinedColumns(const TMathMatrixAtom& AMatrix)
{
    std::vector<const TColumnDef*> columns;
    for (const std::unique_ptr<TColumnDef>& column : AMatrix.Columns().List()) {
        // Rules are always kept, and content definitions only when Defined() is true.
        if (column->IsLine() || column->Defined())
            columns.push_back(column.get());
    }
    return columns;
}

int MatrixContentColumnCount(const std::vector<const TColumnDef*>& AColumns)
{
    return int(std::count_if(AColumns.begin(), AColumns.end(),
                             [](const TColumnDef* AColumn) { return !AColumn->IsLine(); }));
}

TAtomAlign MatrixColumnAlign(const TMathMatrixAtom& AMatrix, const TColumnDef& AColumn)
{
    // aaDefault on a column defers to the matrix's DefAlign().
    return AColumn.Align() == aaDefault ? AMatrix.DefAlign() : AColumn.Align();
}
