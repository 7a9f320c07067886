/*
 * Answers working-copy queries from maps the test fills, and records revert and resolve calls in
 * Calls by their path relative to the base path.
 */
#pragma once

#include "vcs/QZSvnWindows.h"

#include <QMap>
#include <QStringList>
#include <stdexcept>

// A working copy whose kinds the test sets; a revert makes a file normal, a resolve modified.
class FakeSvnWorkingCopy : public IQZSvnWorkingCopy
{
public:
    explicit FakeSvnWorkingCopy(QString ABasePath) : FBasePath(std::move(ABasePath)) {}

    // The second flag is ignored; a path missing from Kinds has no status.
    std::optional<int> ItemStatus(const QString& ARelativePath, bool) override
    {
        const auto found = Kinds.constFind(ARelativePath);
        return found == Kinds.constEnd() ? std::nullopt : std::optional<int>(*found);
    }
    TSvnConflictFiles ItemConflictFiles(const QString& ARelativePath) override
    {
        return Conflicts.value(ARelativePath);
    }
    void SvnRevert(const QString& AFile) override
    {
        Calls << QStringLiteral("revert ") + Relative(AFile);
        Kinds[Relative(AFile)] = svnWcStatusNormal;
    }
    void SvnResolve(const QString& AFile, TSvnWcConflictChoice AChoice) override
    {
        // A set ResolveError throws before anything is recorded, leaving Calls and Kinds
        // unchanged.
        if (!ResolveError.isEmpty())
            throw std::runtime_error(ResolveError.toStdString());
        Calls << QStringLiteral("resolve %1 %2").arg(Relative(AFile)).arg(int(AChoice));
        Kinds[Relative(AFile)] = svnWcStatusModified;
    }

    QMap<QString, int> Kinds;
    QMap<QString, TSvnConflictFiles> Conflicts;
    QStringList Calls;
    QString ResolveError;

private:
    // Cuts the base path and one separator: base "/wc" and "/wc/a/b.txt" give "a/b.txt".
    QString Relative(const QString& AFile) const { return AFile.mid(FBasePath.size() + 1); }

    QString FBasePath;
};
