#pragma once

#include <QString>
#include <functional>

// Expands "<%name%>" references in a text: the whole reference, delimiters
// included, is looked up and its value expanded again one level deeper.
// References nested deeper than level 4 stay as written, and so do the
// references met once the result holds kMaxExpandedLength characters, so a
// self-multiplying definition cannot exhaust memory.
class TQZVariableExpansion
{
public:
    using TLookup = std::function<QString(const QString& AReference)>;

    static constexpr int kMaxLevel = 4;
    static constexpr qsizetype kMaxExpandedLength = 1024 * 1024;

    explicit TQZVariableExpansion(TLookup ALookup) : FLookup(std::move(ALookup)) {}

    QString Expand(const QString& AText, int ALevel) const;

private:
    void ExpandInto(const QString& AText, int ALevel, QString& AResult) const;
    void ExpandReference(const QString& AReference, int ALevel, QString& AResult) const;

    TLookup FLookup;
};
