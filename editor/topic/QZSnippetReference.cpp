/*
 * Keeps the last inserted snippet reference in one function-local static string shared by the
 * getter and the setter.
 */
#include "editor/topic/QZSnippetReference.h"

namespace {

QString& StoredReference()
{
    static QString reference;
    return reference;
}

} // namespace

QString LastSnippetReference()
{
    return StoredReference();
}

void SetLastSnippetReference(const QString& AReference)
{
    StoredReference() = AReference;
}
