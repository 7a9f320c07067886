#pragma once

#include "core/delphi/DateTime.h"
#include "session/NodeType.h"

#include <QString>
#include <array>
#include <variant>

class TQZProjectDescriptor;
class TQZProjectFileItem;
class TQZStyleClassItem;
class TQZTopicInfoCacheEntry;
class TQZTopicRef;
class TQZVariableItem;

// The project object behind one side of a node; empty when the entry does not exist there.
using TDataInfo = std::variant<std::monostate, TQZTopicRef*, TQZTopicInfoCacheEntry*, TQZProjectFileItem*,
                               TQZVariableItem*, TQZStyleClassItem*, TQZProjectDescriptor*>;

// The data of one compare-tree node: its key and kind, the comparison result of sides 0 and
// 1, and one slot per side (0, 1 and, in a three-project session, 2).
struct TTreeData
{
    static constexpr int kSides = 3;

    // Matched across sides among siblings, letter case ignored.
    QString ID;
    TNodeType NodeType = ntAll;
    bool IsEqual = true;
    std::array<bool, kSides> Modified{};
    // Styles that cannot be edited on that side.
    std::array<bool, kSides> ReadOnly{};
    std::array<QString, kSides> Caption;
    // The compared value: full file path, caption or value text, by kind.
    std::array<QString, kSides> Datastring;
    // The file name as the project stores it (relative, "\" separators).
    std::array<QString, kSides> InternalFilename;
    // 0 when unknown.
    std::array<delphi::TDateTime, kSides> FileTime{};
    std::array<qint32, kSides> FileSize{};
    std::array<QString, kSides> Build;
    std::array<QString, kSides> Status;
    // "Translation required" and "Complete (protected)".
    std::array<bool, kSides> Translate{};
    std::array<bool, kSides> Complete{};
    std::array<TDataInfo, kSides> DataInfo;

    // The entry exists on that side.
    bool Present(int ASide) const { return !std::holds_alternative<std::monostate>(DataInfo[ASide]); }
    template <class T> T* DataInfoAs(int ASide) const
    {
        T* const* object = std::get_if<T*>(&DataInfo[ASide]);
        return object ? *object : nullptr;
    }
    // Empties what the side's project gave the slot; the edit marks and flags stay.
    void ClearSide(int ASide);
};
