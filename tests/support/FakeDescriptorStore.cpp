/*
 * Lets a project descriptor read files from the in-memory Files map by installing callbacks on
 * each file-access hub the store is bound to. It also answers whether a reference is the store's
 * own name or is listed in its chain. BoundHubs counts how often ApplyAccessMethods ran.
 */
#include "tests/support/FakeDescriptorStore.h"

#include "core/delphi/MemoryStream.h"
#include "core/delphi/Variant.h"

#include <QStringList>

TQZResultCode FakeDescriptorStore::ApplyAccessMethods(IQZFileAccess& AAccess)
{
    ++BoundHubs;
    AAccess.SetOnFileAccessRead([this](const QString& name, IQZFile*, TQZProjectOpenFlags,
                                       std::unique_ptr<delphi::TStream>& stream, quint32& checkSum,
                                       TQZAccessReadMode) {
        // Reads fail for unknown names. The stream is built from the stored bytes, and the
        // checksum is always 0, matching the file-info callback.
        if (!Files.contains(name))
            return qzrcError;
        stream = std::make_unique<delphi::TMemoryStream>(Files.value(name));
        checkSum = 0;
        return qzrcOk;
    });
    AAccess.SetOnFileAccessExists([this](const QString& name) { return Files.contains(name); });
    AAccess.SetOnFileAccessProperties([this](const QString& name, TQZFileProperties& properties) {
        // Files.value gives an empty array for an unknown name, so FileSize is set to 0 before the
        // error is returned.
        properties.FileSize = quint32(Files.value(name).size());
        return Files.contains(name) ? qzrcOk : qzrcError;
    });
    AAccess.SetOnFileAccessFileInfo([](IQZFile*, TQZFileInfoType info) {
        return info == qzitCheckSum ? delphi::Variant(qint64(0)) : delphi::Variant();
    });
    return qzrcOk;
}

bool FakeDescriptorStore::DALPathContains(const QString& AHRef) const
{
    // Compares case-insensitively against the name and against each comma-separated item of Chain.
    // With "/a,/b", "/B" matches, but items keep any blanks around them.
    if (AHRef.compare(Name, Qt::CaseInsensitive) == 0)
        return true;
    return Chain.split(u',').contains(AHRef, Qt::CaseInsensitive);
}
