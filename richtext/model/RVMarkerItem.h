#pragma once

#include "richtext/model/RVItem.h"

#include <vector>

namespace rv {

// The marker of a list paragraph: the list style, its level and numbering.
class TRVMarkerItemInfo : public TCustomRVItemInfo
{
public:
    TRVMarkerItemInfo() : TCustomRVItemInfo(rvsListMarker) {}
    QString ClassName() const override { return QStringLiteral("TRVMarkerItemInfo"); }

    int ListNo = -1;
    int Level = 0;
    // The marker's number, as the last numbering of its document gave it.
    int Counter = 0;
    // Numbering starts again here, from StartFrom.
    bool Reset = false;
    int StartFrom = 1;
    // The numbers of the levels from the outermost to the marker's own, as the last
    // numbering gave them; the marker's text shows them. Not streamed.
    std::vector<int> LevelCounters;

    void MarkStylesInUse(TRVDeleteUnusedStylesData& data) const override;
    void UpdateStyles(const TRVDeleteUnusedStylesData& data) override;
    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
};

} // namespace rv
