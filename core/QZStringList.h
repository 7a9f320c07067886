#pragma once

#include "core/delphi/StringList.h"

// The program's Unicode string list; it can hand its lines to the 8-bit lists.
class TQZStringList : public delphi::TStringList
{
public:
    QString ClassName() const override { return QStringLiteral("TQZStringList"); }

    // Sorted and ignoring duplicates.
    static std::unique_ptr<TQZStringList> CreateSorted();

protected:
    // Another TQZStringList assigns from this list; an 8-bit list gets every
    // line appended in the default code page, with its object, without being
    // cleared first.
    void AssignTo(delphi::TPersistent& Dest) const override;
};

// Copies one string list to another, also between the Unicode and the 8-bit
// families; any other pair raises EQZException "Cannot assign "%s" to "%s"".
void AssignStrings(const delphi::TPersistent& Source, delphi::TPersistent& Dest);
