#pragma once

#include <QString>

namespace delphi {

// The base of objects that copy themselves into one another. Assign asks the
// source to convert itself when the destination does not know its class, so a
// class can teach older classes how to take it over.
class TPersistent
{
public:
    TPersistent() = default;
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;
    virtual ~TPersistent() = default;

    virtual QString ClassName() const = 0;
    virtual void Assign(const TPersistent& Source);

protected:
    virtual void AssignTo(TPersistent& Dest) const;
};

} // namespace delphi
