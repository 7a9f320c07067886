#pragma once

#include "richtext/model/RVItem.h"

namespace rv {

// The marker of a list paragraph: the list style, its level and numbering.
class TRVMarkerItemInfo : public TCustomRVItemInfo
{
public:
    TRVMarkerItemInfo() : TCustomRVItemInfo(rvsListMarker) {}
    QString ClassName() const override { return QStringLiteral("TRVMarkerItemInfo"); }

    int ListNo = -1;
    int Level = 0;
    int Counter = 0;
    bool Reset = false;
    int StartFrom = 1;

    void MarkStylesInUse(TRVDeleteUnusedStylesData& data) const override;
    void UpdateStyles(const TRVDeleteUnusedStylesData& data) override;
    void SaveRVF(TRVFItemLines& out, const TCustomRVData& data) const override;
    void ReadRVFLine(const QByteArray& line, TRVFLineContext& context) override;
};

} // namespace rv
