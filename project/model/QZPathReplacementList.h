#pragma once

#include <QMap>
#include <QString>

// Path variables: a stored path may begin with "$(name)" for an absolute
// folder that differs from machine to machine. Names compare with letter case.
class TQZPathReplacementList
{
public:
    void AddOrSetValue(const QString& AName, const QString& APath) { FPaths.insert(AName, APath); }
    void Remove(const QString& AName) { FPaths.remove(AName); }
    int Count() const { return int(FPaths.size()); }

    // Each variable's path (letter case ignored) becomes "$(name)"; only in a path with a delimiter.
    QString ReplaceAbsolutePathToVariables(const QString& APath) const;
    // Each "$(name)" (letter case ignored) becomes the variable's path.
    QString ReplaceVariablesToAbsolutePath(const QString& APath) const;
    // A stored path as a full one: its variables replaced, else expanded against ABase's folder.
    QString ExpandName(const QString& ABase, const QString& AValue) const;
    // A full path in stored form: with variables where they fit, else relative to ABase's folder.
    QString RelativeName(const QString& ABase, const QString& ADestination) const;

private:
    QMap<QString, QString> FPaths;
};

// The process-wide list, created empty on first use.
TQZPathReplacementList& PathReplacementList();
void FreePathReplacementList();
