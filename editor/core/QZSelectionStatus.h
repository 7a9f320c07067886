#pragma once

#include <QString>

namespace rv {
class TCustomRVItemInfo;
}

// What the topic editor's status text tells about a selection.
struct TQZSelectionStatus
{
    bool InTable = false;
    QString TableID;
    QString TableStyle;
    QString TextLabel;
    bool TextModified = false;
    QString ParaLabel;
    bool ParaModified = false;
    // Set when the selection is consistently not Unicode; the character set when it is
    // consistent too, else -1.
    bool NonUnicode = false;
    int Charset = -1;
    // What follows "Selected Object: "; empty for no object.
    QString SelectedObject;
};

QString SelectionStatusText(const TQZSelectionStatus& AStatus);
// The name of the current item in the status text; empty for items it does not name.
QString SelectedObjectText(rv::TCustomRVItemInfo& AItem);
