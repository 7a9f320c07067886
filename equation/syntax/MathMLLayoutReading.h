#pragma once

#include "equation/syntax/MathMLElementReaders.h"
#include "equation/syntax/MathMLParser.h"

// The last step of every layout reader: the element's own href, mathcolor and mathbackground
// land on the atom it gives (which may be a child's atom it passes on), then the inherited
// mathvariant and mathsize.
inline void FinishLayoutAtom(const QDomElement& ANode, TMathAtom* AAtom, const TMStyleProperties& AProperties)
{
    if (!AAtom)
        return;
    TMathMLParser::ApplyAtomAttributes(ANode, AAtom);
    TMathMLParser::ApplyTokenStyle(AAtom, AProperties);
}

// munder, mover and munderover: registered with the script family.
void AddLimitElementReaders(TMathMLElementReaders& AReaders);
