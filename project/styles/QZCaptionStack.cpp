/*
 * Pop and Peek check with QZAssert that the stack has an entry; Pop hands back the top caption
 * without freeing it.
 */
#include "project/styles/QZCaptionStack.h"

#include "core/delphi/Exceptions.h"

TQZCaption* TQZCaptionStack::Pop()
{
    QZAssert(!FItems.empty(), QStringLiteral("QZXmlParseUtils"), QStringLiteral("caption stack is empty"));
    TQZCaption* top = FItems.back();
    FItems.pop_back();
    return top;
}

TQZCaption* TQZCaptionStack::Peek() const
{
    QZAssert(!FItems.empty(), QStringLiteral("QZXmlParseUtils"), QStringLiteral("caption stack is empty"));
    return FItems.back();
}
