#pragma once

#include "controls/FormLoaded.h"
#include "controls/trees/TVirtualEditTree.h"
#include "core/delphi/StringList.h"

// An editable grid whose rows are the lines of a string list, their cells separated by tab:
// row i is line i. In "Memo" columns an ESC character in a cell stands for a line break.
// Moving the focus to an editable cell starts editing it.
class TQZEditTree : public TVirtualEditTree, public IQZLoaded
{
public:
    explicit TQZEditTree(QWidget* AOwner = nullptr);

    delphi::TStringList& Data() { return fData; }
    // A line with fewer cells than columns shows its last cell in every further column.
    QString GetCells(int ACol, int ARow) const;
    // Adds lines up to the row; the row keeps one cell per column.
    void SetCells(int ACol, int ARow, const QString& Value);
    // The string list from or to a stream; loading ends a running edit and makes the rows.
    void LoadFromStream(delphi::TStream& Stream);
    void SaveToStream(delphi::TStream& Stream) const;
    // One node per line.
    void UpdateNodes();
    void Clear() override;
    // The header takes the tree's font, and rows the header's height.
    void Loaded() override;
    // Heights, widths, margins and spacings change with the scale, the auto-size column's aside.
    void ChangeScale(int M, int D);

protected:
    QString DoGetText(TVirtualNode* Node, int Column) override;
    void DoNewText(TVirtualNode* Node, int Column, const QString& Text) override;
    int NodeHeight(TVirtualNode* Node) override;
    void DoFocusChanged(TVirtualNode* Node, int Column) override;

private:
    bool IsMemoColumn(int Column) const;

    delphi::TStringList fData;
};
