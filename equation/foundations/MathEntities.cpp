#include "equation/foundations/MathEntities.h"

#include <QHash>
#include <array>

namespace {

const TEntityRecord entityRows[] = {
#include "equation/foundations/tables/Entities.inc"
};

// The first supporting row per character and mode, so the writers' per-character
// look-up gives the linear scan's answer without scanning.
using TEntityRowsByMode = std::array<qint16, 3>;

const QHash<char32_t, TEntityRowsByMode>& EntityIndex()
{
    static const QHash<char32_t, TEntityRowsByMode> index = [] {
        QHash<char32_t, TEntityRowsByMode> built;
        for (int row = 0; row < int(std::size(entityRows)); ++row) {
            const TEntityRecord& record = entityRows[row];
            auto slot = built.find(record.Char);
            if (slot == built.end())
                slot = built.insert(record.Char, {-1, -1, -1});
            for (int mode = 0; mode < 3; ++mode)
                if (slot->at(mode) < 0 && LatexModeSupported(record.Supports, TLatexCompartibleMode(mode)))
                    (*slot)[mode] = qint16(row);
        }
        return built;
    }();
    return index;
}

} // namespace

void AddLatexPackage(QStringList& APackages, const char* APackage)
{
    if (!APackage || !*APackage)
        return;
    const QString package = QString::fromLatin1(APackage);
    if (!APackages.contains(package))
        APackages.append(package);
}

std::span<const TEntityRecord> EntityTable()
{
    return entityRows;
}

QString FindEntityName(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages)
{
    if (ACode == U' ')
        return QStringLiteral(" ");
    if (AMode > lcmMathJax)
        return {};
    const auto& index = EntityIndex();
    const auto found = index.constFind(ACode);
    if (found == index.constEnd() || found->at(AMode) < 0)
        return {};
    const TEntityRecord& record = entityRows[found->at(AMode)];
    if (AMode == lcmClassic)
        AddLatexPackage(APackages, record.Package);
    return QString::fromLatin1(record.Entity);
}

char32_t GetEntityChar(int ARow)
{
    return ARow >= 0 && ARow < int(std::size(entityRows)) ? entityRows[ARow].Char : 0;
}
