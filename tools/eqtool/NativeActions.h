#pragma once

#include "equation/syntax/MathEquation.h"

#include <QStringList>
#include <QTextStream>

// What a command that reads an equation may do with it besides writing a form:
// --store FILE [--no-properties] writes it as a native stream file; --clipboard copies it in
// every format and pastes the native one into a second equation.
struct TNativeAction
{
    // Null when nothing is to be stored.
    QString StoreFile;
    bool StoreProperties = true;
    bool Clipboard = false;

    bool IsSet() const { return !StoreFile.isNull() || Clipboard; }
};

// Removes the action's flags from AArguments; false when they ask for both actions or give
// --no-properties without --store.
bool TakeNativeAction(QStringList& AArguments, TNativeAction& AAction);

// The exit code.
int RunNativeAction(TMathEquation& AEquation, const TNativeAction& AAction, QTextStream& out);
