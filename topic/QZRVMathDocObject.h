#pragma once

#include "richtext/model/RVColor.h"

#include <QString>
#include <optional>

namespace rv {
class TCustomRVData;
struct TRVDocObject;
} // namespace rv

// The document-wide defaults of equation items: font, size value (half points) and colour.
// It travels with the document as a document object of its class name.
struct TRVMathDocObject
{
    static constexpr const char* ClassName = "TRVMathDocObject";

    QString FontName = QStringLiteral("Cambria Math");
    int FontSizeDouble = 20;
    rv::TColor TextColor = rv::clWindowText;

    void Assign(const TRVMathDocObject& Source) { *this = Source; }
    rv::TRVDocObject ToDocObject() const;
    // The first object of this class among the root document's objects; none when missing.
    static std::optional<TRVMathDocObject> Find(const rv::TCustomRVData& AData);
};
