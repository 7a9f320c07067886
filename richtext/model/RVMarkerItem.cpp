/*
 * Keeps a list marker's list number pointing at the right list when unused styles are deleted, and
 * writes and reads its numbering fields as one RVF line of five values.
 */
#include "richtext/model/RVMarkerItem.h"

#include "richtext/model/RVFStream.h"
#include <limits>

namespace rv {

void TRVMarkerItemInfo::MarkStylesInUse(TRVDeleteUnusedStylesData& data) const
{
    TCustomRVItemInfo::MarkStylesInUse(data);
    data.MarkList(ListNo);
}

void TRVMarkerItemInfo::UpdateStyles(const TRVDeleteUnusedStylesData& data)
{
    TCustomRVItemInfo::UpdateStyles(data);
    // Maps the old list number to its place in the compacted list collection.
    ListNo = data.MapList(ListNo);
}

void TRVMarkerItemInfo::SaveRVF(TRVFItemLines& out, const TCustomRVData&) const
{
    out.Lines.push_back(
        TRVFLineBuilder().Int(ListNo).Int(Level).Int(Counter).Int(Reset).Int(StartFrom).Line());
}

void TRVMarkerItemInfo::ReadRVFLine(const QByteArray& line, TRVFLineContext&)
{
    TRVFLineParser parser(line);
    // Reads in the order SaveRVF writes them; the bounds allow a list number of -1 and levels 0 to
    // 255.
    ListNo = parser.Int(-1, std::numeric_limits<int>::max());
    Level = parser.Int(0, 255);
    Counter = parser.Int();
    Reset = parser.Bool();
    StartFrom = parser.Int();
}

} // namespace rv
