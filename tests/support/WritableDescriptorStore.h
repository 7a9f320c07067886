/*
 * Extends the in-memory descriptor store with writing, renaming, deleting and folder listing. It
 * installs its own file-info, write, rename, delete and list handlers after the base's, and each
 * of them acts on the base's Files map. FailWrites lets a test make writes fail while
 * WriteAttempts still counts them, and Deleted records the names removed.
 */
#pragma once

#include "tests/support/FakeDescriptorStore.h"

#include "core/QZStringList.h"
#include "core/delphi/Stream.h"
#include "core/delphi/Variant.h"

#include <QRegularExpression>
#include <QStringList>

// The in-memory store with writing, renaming, deleting and folder listing, so
// that stored files can be changed and copied through the descriptor.
class WritableDescriptorStore : public FakeDescriptorStore
{
public:
    // Names in the order they were deleted.
    QStringList Deleted;
    // Counts every write call, including the ones FailWrites turns down.
    int WriteAttempts = 0;
    bool FailWrites = false;

    TQZResultCode ApplyAccessMethods(IQZFileAccess& AAccess) override
    {
        // The base installs its handlers first, so the setters below come last for these events.
        FakeDescriptorStore::ApplyAccessMethods(AAccess);
        AAccess.SetOnFileAccessFileInfo([this](IQZFile*, TQZFileInfoType info) {
            // Can-write answers CanModify, a checksum is always 0, and any other info is an empty
            // Variant.
            if (info == qzitCanWrite)
                return delphi::Variant(CanModify);
            return info == qzitCheckSum ? delphi::Variant(qint64(0)) : delphi::Variant();
        });
        AAccess.SetOnFileAccessWrite([this](IQZFile* file, delphi::TStream& stream, delphi::TDateTime) {
            ++WriteAttempts;
            if (FailWrites)
                return qzrcError;
            // Rewinds the stream first, so the whole content is stored even when the writer left
            // the position at the end.
            stream.SetPosition(0);
            Files[file->GetFileName()] = stream.ReadAll();
            return qzrcOk;
        });
        AAccess.SetOnFileAccessRename([this](const QString& oldName, const QString& newName) {
            // take removes the old key. A name that is not held ends up as an empty byte array
            // under the new name.
            Files[newName] = Files.take(oldName);
            return qzrcOk;
        });
        AAccess.SetOnFileAccessDelete([this](IQZFile* file) {
            Deleted << file->GetFileName();
            Files.remove(file->GetFileName());
            // The file object is also marked deleted, beyond losing its stored bytes.
            file->SetFileStatus(qzfsDeleted);
            return qzrcOk;
        });
        AAccess.SetOnFileAccessReadList([this](const QString& mask, TQZStringList& list) {
            // Backslashes become slashes and matching ignores case, so "Maps\*.XML" matches
            // "Maps/toc.xml". Only the last segment, "toc.xml", is added to the list.
            const QRegularExpression pattern(
                QRegularExpression::wildcardToRegularExpression(QString(mask).replace(u'\\', u'/')),
                QRegularExpression::CaseInsensitiveOption);
            for (const QString& name : Files.keys()) {
                if (pattern.match(name).hasMatch())
                    list.Add(name.section(u'/', -1));
            }
            return qzrcOk;
        });
        return qzrcOk;
    }
};
