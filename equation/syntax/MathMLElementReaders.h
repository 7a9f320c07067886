#pragma once

#include "equation/foundations/MathAtom.h"
#include "equation/syntax/MathMLStyleProperties.h"

#include <QDomElement>
#include <QHash>
#include <QString>
#include <vector>

class TMathMLParser;

// Reads one element: AProperties is the element's own copy of the inherited state, AForm its
// place in its row (only mo looks at it). The atoms it yields are appended to AAtoms.
using TMathMLElementReader = void (*)(TMathMLParser& AParser, const QDomElement& ANode,
                                      TMStyleProperties AProperties, TMathMLOperatorType AForm,
                                      std::vector<TMathAtomPtr>& AAtoms);

// Readers keyed by the element's local name. An element without one is unknown.
using TMathMLElementReaders = QHash<QString, TMathMLElementReader>;

// Each family of elements adds its readers.
void AddTokenElementReaders(TMathMLElementReaders& AReaders);
void AddRowElementReaders(TMathMLElementReaders& AReaders);
void AddScriptElementReaders(TMathMLElementReaders& AReaders);
void AddTableElementReaders(TMathMLElementReaders& AReaders);
void AddBoxElementReaders(TMathMLElementReaders& AReaders);

const TMathMLElementReaders& MathMLElementReaders();
