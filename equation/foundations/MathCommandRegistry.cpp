/*
 * Maps each backslash command name to a kind and one integer, built once from several tables.
 * Direct command rows supply their own integer. Each name table then registers its names with
 * their row positions, which is why the row accessors below take those integers back as indexes.
 * FindMathFunction reads the map, and unknown names fall back to the default info.
 */
#include "equation/foundations/MathCommandRegistry.h"

#include "equation/foundations/MathCharTables.h"
#include "equation/foundations/MathEntities.h"

#include <QHash>

namespace {

const TMathFunctionRecord directFunctionRows[] = {
#include "equation/foundations/tables/Commands.inc"
};
const TMacroRecord macroRows[] = {
#include "equation/foundations/tables/Macros.inc"
};
const TIgnoredFunction ignoredFunctionRows[] = {
#include "equation/foundations/tables/IgnoredCommands.inc"
};
const char* const functionTypeNames[] = {
#include "equation/foundations/tables/FunctionTypeNames.inc"
};

using TMathFunctionRegistry = QHash<QString, TMathFunctionTypeInfo>;

// Row types with an Entity member register that; the others register Name. The check is made at
// compile time per table.
template <class Rows>
void RegisterRows(TMathFunctionRegistry& registry, const Rows& rows, TMathFunctionType type)
{
    // Counts from 0 in table order, so a name's integer is its row in its own table.
    // GetMacroDefinition and the other row accessors rely on this.
    qint32 row = 0;
    for (const auto& record : rows) {
        const char* text = nullptr;
        if constexpr (requires { record.Entity; })
            text = record.Entity;
        else
            text = record.Name;
        const QString name = QString::fromLatin1(text);
        // Names must be unique across all tables. The assertion checks this only in debug builds;
        // without it, registry[name] would overwrite the earlier entry.
        Q_ASSERT(!registry.contains(name));
        registry[name].SetValue(type, row++);
    }
}

// Filled once on first use; read-only afterwards, so any thread may read it.
const TMathFunctionRegistry& MathFunctionRegistry()
{
    // Static local initialisation builds the map exactly once; the reserve size is only a capacity
    // hint.
    static const TMathFunctionRegistry registry = [] {
        TMathFunctionRegistry built;
        built.reserve(2400);
        for (const TMathFunctionRecord& record : directFunctionRows) {
            const QString name = QString::fromLatin1(record.Name);
            Q_ASSERT(!built.contains(name));
            // Direct rows keep their stated OrdIndex rather than their position.
            built[name].SetValue(record.FuncType, record.OrdIndex);
        }
        RegisterRows(built, EntityTable(), mftEntity);
        RegisterRows(built, ClassEntityTable(), mftClassEntity);
        RegisterRows(built, AccentTable(), mftAccent);
        RegisterRows(built, StretchStackTable(), mftStretchStack);
        RegisterRows(built, macroRows, mftMacros);
        RegisterRows(built, ignoredFunctionRows, mftIgnored);
        return built;
    }();
    return registry;
}

} // namespace

std::span<const TMathFunctionRecord> DirectMathFunctionTable()
{
    return directFunctionRows;
}

std::span<const TMacroRecord> MacroTable()
{
    return macroRows;
}

std::span<const TIgnoredFunction> IgnoredFunctionTable()
{
    return ignoredFunctionRows;
}

TMathFunctionType FindMathFunction(const QString& AName, qint32& AOrdIndex)
{
    const TMathFunctionRegistry& registry = MathFunctionRegistry();
    const auto found = registry.constFind(AName);
    // An unknown name yields a default info, giving mftUnknown and -1.
    const TMathFunctionTypeInfo info = found == registry.constEnd() ? TMathFunctionTypeInfo() : *found;
    AOrdIndex = info.OrdIndex;
    return info.FuncType;
}

int MathFunctionCount()
{
    return int(MathFunctionRegistry().size());
}

QString MathFunctionTypeName(TMathFunctionType AType)
{
    // The type is used directly as an index into the names table, with a bounds check.
    return AType < std::size(functionTypeNames) ? QString::fromLatin1(functionTypeNames[AType]) : QString();
}

int GetMacroParamCount(int ARow)
{
    // 0 parameters outside the table.
    return ARow >= 0 && ARow < int(std::size(macroRows)) ? macroRows[ARow].NumberOfParameters : 0;
}

QString GetMacroDefinition(int ARow)
{
    // An empty definition outside the table.
    return ARow >= 0 && ARow < int(std::size(macroRows)) ? QString::fromLatin1(macroRows[ARow].Definition)
                                                         : QString();
}

void GetIgnoredFunctionInfo(int ARow, bool& AHaveOptions, int& ANumberOfParameters)
{
    const bool inTable = ARow >= 0 && ARow < int(std::size(ignoredFunctionRows));
    AHaveOptions = inTable && ignoredFunctionRows[ARow].HaveOptions;
    ANumberOfParameters = inTable ? ignoredFunctionRows[ARow].NumberOfParameters : 0;
}
