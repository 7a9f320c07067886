/*
 * Looks up LaTeX names of characters in the included entity table. A lazily built hash maps each
 * character to its first supporting row in each of three modes. This gives the same row a scan
 * from the top of the table would give. Classic-mode lookups also record the row's package.
 */
#include "equation/foundations/MathEntities.h"

#include <QHash>
#include <array>
#include <vector>

namespace {

const TEntityRecord entityRows[] = {
#include "equation/foundations/tables/Entities.inc"
};

// The first supporting row per character and mode, so the writers' per-character
// look-up gives the linear scan's answer without scanning.
using TEntityRowsByMode = std::array<qint16, 3>;

const QHash<char32_t, TEntityRowsByMode>& EntityIndex()
{
    // Built once, on first use. -1 marks a mode in which no row writes the character, and rows are
    // stored as qint16.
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

int FindEntityRow(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages)
{
    // Modes above lcmMathJax have no slot in the index and return -1 before the look-up.
    if (AMode > lcmMathJax)
        return -1;
    const auto& index = EntityIndex();
    const auto found = index.constFind(ACode);
    if (found == index.constEnd() || found->at(AMode) < 0)
        return -1;
    const int row = found->at(AMode);
    // Only classic mode collects packages; AddLatexPackage ignores a null or empty package name.
    if (AMode == lcmClassic)
        AddLatexPackage(APackages, entityRows[row].Package);
    return row;
}

QString FindEntityName(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages)
{
    // The blank is answered before the table, so it gets no row and records no package.
    if (ACode == U' ')
        return QStringLiteral(" ");
    const int row = FindEntityRow(ACode, AMode, APackages);
    return row < 0 ? QString() : QString::fromLatin1(entityRows[row].Entity);
}

QString EntityCommand(int ARow)
{
    static const std::vector<QString> commands = [] {
        std::vector<QString> built;
        built.reserve(std::size(entityRows));
        for (const TEntityRecord& record : entityRows)
            built.push_back(u'\\' + QLatin1StringView(record.Entity));
        return built;
    }();
    // Rows outside the table give empty text rather than an error.
    return ARow >= 0 && ARow < int(commands.size()) ? commands[std::size_t(ARow)] : QString();
}

char32_t GetEntityChar(int ARow)
{
    return ARow >= 0 && ARow < int(std::size(entityRows)) ? entityRows[ARow].Char : 0;
}
