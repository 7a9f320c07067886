/*
 * Builds the name-to-reader table once, on the first call, from each element family's
 * registration, and gives every caller that one shared table.
 */
#include "equation/syntax/MathMLElementReaders.h"

const TMathMLElementReaders& MathMLElementReaders()
{
    static const TMathMLElementReaders readers = [] {
        TMathMLElementReaders table;
        AddTokenElementReaders(table);
        AddRowElementReaders(table);
        AddScriptElementReaders(table);
        AddTableElementReaders(table);
        AddBoxElementReaders(table);
        return table;
    }();
    return readers;
}
