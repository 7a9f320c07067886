/*
 * Implements the test store. Medium and Unreadable are function-local statics, so all stores and
 * all tests share one file map and one set of unopenable names until a test resets them.
 * ProjectOpen runs inside RunOperation and throws for names in Unreadable. Each file-access
 * handler appends one line to Calls. Read serves bytes from Medium, while the other handlers only
 * report success without changing Medium.
 */
#include "tests/support/TestStore.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "project/store/QZDALRegistry.h"

QMap<QString, QByteArray>& TestStore::Medium()
{
    // Built on first use and kept for the whole process.
    static QMap<QString, QByteArray> medium;
    return medium;
}

QSet<QString>& TestStore::Unreadable()
{
    static QSet<QString> unreadable;
    return unreadable;
}

void TestStore::Register()
{
    RegisterDALClass(TQZDALClass::Of<TestStore>());
}

TQZResultCode TestStore::ProjectOpen(const QString& AFileName, TQZProjectOpenFlags OpenFlags, const QString&)
{
    return RunOperation(QStringLiteral("ProjectOpen"), TQZStoreOperationScope::OperationOnly, [&] {
        // The check comes before any assignment, so an unreadable name leaves the project name,
        // flags and state as they were.
        if (Unreadable().contains(AFileName))
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\".").arg(AFileName));
        FProjectName = AFileName;
        FProjectOpenFlags = OpenFlags;
        FProjectState = qzpsOpen;
        return qzrcOk;
    });
}

void TestStore::ProjectModify(bool Value)
{
    // ProjectModify sets both flags, while SetDirty touches only FDirty, so a test can tell the
    // two paths apart.
    FDirty = Value;
    FDirtyNeedBackup = Value;
}

TQZResultCode TestStore::FileAccessRead(const QString& AFileName, IQZFile*, TQZProjectOpenFlags,
                                        std::unique_ptr<delphi::TStream>& AStream, quint32&,
                                        TQZAccessReadMode)
{
    // The call is logged before the lookup, so a failed read still shows in Calls, e.g. "Read
    // a.xml".
    Calls << QStringLiteral("Read ") + AFileName;
    if (!Medium().contains(AFileName))
        return qzrcError;
    // The stream is built from a copy of the stored bytes, since QMap::value returns by value;
    // changing the stream leaves Medium as it was.
    AStream = std::make_unique<delphi::TMemoryStream>(Medium().value(AFileName));
    return qzrcOk;
}

bool TestStore::FileAccessExists(const QString& AFileName)
{
    Calls << QStringLiteral("Exists ") + AFileName;
    return Medium().contains(AFileName);
}

TQZResultCode TestStore::FileAccessWrite(IQZFile*, delphi::TStream&, delphi::TDateTime)
{
    // Writes are logged and reported as done, but nothing reaches Medium.
    Calls << QStringLiteral("Write");
    return qzrcOk;
}

delphi::Variant TestStore::FileAccessFileInfo(IQZFile*, TQZFileInfoType)
{
    Calls << QStringLiteral("FileInfo");
    // Every kind of file info answers 0.
    return delphi::Variant(0);
}

TQZResultCode TestStore::FileAccessDelete(IQZFile*)
{
    Calls << QStringLiteral("Delete");
    return qzrcOk;
}

TQZResultCode TestStore::FileAccessCommit(IQZFile*, TQZAccessCommitOptions)
{
    Calls << QStringLiteral("Commit");
    return qzrcOk;
}

TQZResultCode TestStore::FileAccessRevert(IQZFile*)
{
    Calls << QStringLiteral("Revert");
    return qzrcOk;
}

TQZResultCode TestStore::FileAccessRename(const QString& AOldFileName, const QString& ANewFileName)
{
    Calls << QStringLiteral("Rename %1 %2").arg(AOldFileName, ANewFileName);
    return qzrcOk;
}

TQZResultCode TestStore::FileAccessProperties(const QString& AFileName, TQZFileProperties&)
{
    Calls << QStringLiteral("Properties ") + AFileName;
    return qzrcOk;
}

TQZResultCode TestStore::FileAccessReadList(const QString& AFileName, TQZStringList&)
{
    Calls << QStringLiteral("ReadList ") + AFileName;
    return qzrcOk;
}

TQZResultCode TestStore::FileAccessSetLockState(const QString& AFileName, TQZFileLockState)
{
    Calls << QStringLiteral("SetLockState ") + AFileName;
    return qzrcOk;
}

TQZNotificationResult TestStore::FileAccessNotification(TQZNotificationType AType,
                                                        const TQZNotificationParams&)
{
    // The type is logged as its number, e.g. "Notification 3"; the result is default-constructed.
    Calls << QStringLiteral("Notification %1").arg(int(AType));
    return {};
}
