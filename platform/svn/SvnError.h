#pragma once

#include <QString>
#include <stdexcept>

namespace platform::svn {

// Subversion refused an operation; what() is Subversion's message in UTF-8.
class ESvnError : public std::runtime_error
{
public:
    explicit ESvnError(const QString& AMessage);
    QString Message() const;
};

// The user stopped the operation (a cancelled conflict window); callers report nothing.
class ESvnCancelled : public ESvnError
{
public:
    using ESvnError::ESvnError;
};

} // namespace platform::svn
