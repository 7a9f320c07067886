#pragma once

#include "core/QZSet.h"
#include "core/delphi/Exceptions.h"
#include "project/model/QZVersionControlTypes.h"

#include <QString>
#include <functional>
#include <vector>

// The server's change code: its bits differ from the set's ordinals. Bits without a set
// member are dropped.
TQZTFSChangeTypes ChangeExToChangeTypes(qint32 AChangeEx);
qint32 ChangeTypesToChangeEx(TQZTFSChangeTypes AChange);

enum TQZTFSFileItemType
{
    fitAny,
    fitFolder,
    fitFile
};
using TQZTFSFileItemTypes = TQZSet<TQZTFSFileItemType, 3>;

enum TQZTFSFileItemLockLevel
{
    filNone,
    filCheckin,
    filCheckOut,
    filUnchanged
};

enum TQZTFSRecursionType
{
    rtNone,
    rtOneLevel,
    rtFull
};

enum TQZTFSUpdateFileState
{
    ufsServerProps,
    ufsClientProps
};
using TQZTFSUpdateFileStates = TQZSet<TQZTFSUpdateFileState, 2>;

// Progress text of a long server operation.
using TQZTFSStatusNotificationProc = std::function<void(const QString& AText)>;

class TQZTFSFileItem;
using TQZTFSFileItemArray = std::vector<TQZTFSFileItem*>;

// The connector's and the worker factory's exception.
class QZTFSException : public EQZException
{
public:
    using EQZException::EQZException;
};
