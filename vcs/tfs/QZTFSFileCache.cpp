/*
 * Converts a file collection to and from its ".filecache" XML form. FileCacheBytes writes the
 * document, and SaveFileStateToXml stores those bytes. ReadFileStateFromXml checks the file's
 * size, optionally clears the collection and parses the bytes with TQZXMLFileCacheReader. The
 * reader's HandleTag turns each file item tag back into an item. The attribute names in
 * ItemAttributes and HandleTag must stay paired, or a saved field is not read back.
 */
#include "vcs/tfs/QZTFSFileCache.h"

#include "core/QZCoders.h"
#include "core/delphi/Format.h"
#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"
#include "vcs/tfs/QZTFSFileCollection.h"
#include "vcs/tfs/QZTFSTypes.h"

namespace {

const QString kXSINamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Lists every stored field of the item as an attribute. HashValue is Base64 encoded so its raw
// bytes fit in an attribute value, and HandleTag decodes it again.
TQZAttributeArray ItemAttributes(const TQZTFSFileItem& AItem)
{
    return {
        MakeAttribute(xa::FileName, AItem.FileName()),
        MakeIntAttribute(xa::FileItemType, AItem.FileItemType),
        MakeIntAttribute(xa::File, AItem.ItemID),
        MakeAttribute(xa::ServerLocalItem, AItem.ServerLocalItem),
        MakeAttribute(xa::TargetLocalItem, AItem.TargetLocalItem),
        MakeIntAttribute(xa::VersionLocal, AItem.VersionLocal),
        MakeIntAttribute(xa::VersionRevertTo, AItem.VersionRevertTo),
        MakeIntAttribute(xa::VersionServer, AItem.VersionServer),
        MakeDateTimeAttribute(xa::VersionServerDate, AItem.VersionServerDate),
        MakeIntAttribute(xa::DeletionId, AItem.DeletionId),
        MakeIntAttribute(xa::ChangeEx, AItem.ChangeEx()),
        MakeIntAttribute(xa::LockLevel, AItem.LockLevel),
        MakeBoolAttribute(xa::IsLatest, AItem.IsLatest),
        MakeAttribute(xa::LockOwner, AItem.LockOwner),
        MakeAttribute(xa::LockOwnerDisplay, AItem.LockOwnerDisplay),
        MakeIntAttribute(xa::PendingChangeId, AItem.PendingChangeId),
        MakeBoolAttribute(xa::HasConflict, AItem.HasConflict),
        MakeIntAttribute(xa::ConflictingChangeTypeEx, AItem.ConflictingChangeTypeEx),
        MakeIntAttribute(xa::IsNamespaceConflict, AItem.IsNamespaceConflict),
        MakeIntAttribute(xa::Encoding, AItem.Encoding),
        MakeAttribute(xa::HashValue, EncodeBase64(AItem.HashValue)),
        MakeBoolAttribute(xa::HasOtherPendingChange, AItem.HasOtherPendingChange),
        MakeAttribute(xa::TargetServerItem, AItem.TargetServerItem),
        MakeAttribute(xa::SourceServerItem, AItem.SourceServerItem),
        MakeDateTimeAttribute(xa::CheckInDate, AItem.CheckInDate),
        MakeDateTimeAttribute(xa::ChangeDate, AItem.ChangeDate),
        MakeDateTimeAttribute(xa::LocalChangedDate, AItem.LocalChangedDate),
        MakeBoolAttribute(xa::NeedsLocalVersionUpdate, AItem.NeedsLocalVersionUpdate),
    };
}

} // namespace

TQZXMLFileCacheReader::TQZXMLFileCacheReader(TQZTFSFileCollection& AFiles) : FFiles(AFiles)
{
    FilterAddID(xe::TfsFileitem, false);
}

void TQZXMLFileCacheReader::HandleTag(xml::Tokenizer& AParser)
{
    // Only start tags of file items make an item; end tags and all other elements are ignored, so
    // the cache and items wrappers need no handling.
    if (AParser.elementID() != xe::TfsFileitem || AParser.kind() == xml::PieceKind::EndTag)
        return;
    // The count rises before the item is added, so the 1,000,001st item stops parsing without
    // being added; the items read until then stay in the collection.
    if (++FItemCount > QZTFSMaxFileCacheItems) {
        FTooManyItems = true;
        StopParsing();
        return;
    }
    // Add returns the existing item when one of the same case-folded name is present, so a
    // duplicate entry overwrites the earlier entry's fields instead of adding a second item.
    TQZTFSFileItem& item = *FFiles.Add(RetrieveAttributeValue(AParser, xa::FileName, QString()));
    // Absent attributes fall back to empty text, 0, false and a zero date, so every field is
    // assigned whether or not the file stored it.
    const auto text = [&](quint32 id) {
        return RetrieveAttributeValue(AParser, id, QString());
    };
    const auto number = [&](quint32 id) {
        return RetrieveAttributeInteger(AParser, id, 0);
    };
    const auto flag = [&](quint32 id) {
        return RetrieveAttributeBoolean(AParser, id, false);
    };
    const auto date = [&](quint32 id) {
        return RetrieveAttributeDateTime(AParser, id, 0);
    };
    // Out-of-range stored values are clamped into the enumeration: 7 reads as 2 and -1 as 0; lock
    // levels below are clamped the same way to 0 through 3.
    item.FileItemType = TQZTFSFileItemType(qBound(0, number(xa::FileItemType), 2));
    item.ItemID = number(xa::File);
    item.ServerLocalItem = text(xa::ServerLocalItem);
    item.TargetLocalItem = text(xa::TargetLocalItem);
    item.VersionLocal = number(xa::VersionLocal);
    item.VersionRevertTo = number(xa::VersionRevertTo);
    item.VersionServer = number(xa::VersionServer);
    item.VersionServerDate = date(xa::VersionServerDate);
    item.DeletionId = number(xa::DeletionId);
    item.SetChangeEx(number(xa::ChangeEx));
    item.LockLevel = TQZTFSFileItemLockLevel(qBound(0, number(xa::LockLevel), 3));
    item.IsLatest = flag(xa::IsLatest);
    item.LockOwner = text(xa::LockOwner);
    item.LockOwnerDisplay = text(xa::LockOwnerDisplay);
    item.PendingChangeId = number(xa::PendingChangeId);
    item.HasConflict = flag(xa::HasConflict);
    item.ConflictingChangeTypeEx = number(xa::ConflictingChangeTypeEx);
    item.IsNamespaceConflict = quint8(number(xa::IsNamespaceConflict));
    item.Encoding = number(xa::Encoding);
    item.HashValue = DecodeBase64(text(xa::HashValue));
    item.HasOtherPendingChange = flag(xa::HasOtherPendingChange);
    item.TargetServerItem = text(xa::TargetServerItem);
    item.SourceServerItem = text(xa::SourceServerItem);
    item.CheckInDate = date(xa::CheckInDate);
    item.ChangeDate = date(xa::ChangeDate);
    item.LocalChangedDate = date(xa::LocalChangedDate);
    item.NeedsLocalVersionUpdate = flag(xa::NeedsLocalVersionUpdate);
    // An item stored without either server path gets its file name as both.
    if (item.TargetServerItem.isEmpty() && item.SourceServerItem.isEmpty()) {
        item.TargetServerItem = item.FileName();
        item.SourceServerItem = item.FileName();
    }
}

QByteArray FileCacheBytes(const TQZTFSFileCollection& AFiles)
{
    TQZXmlExporter exporter("UTF-8");
    exporter.AddHtmlTag(xe::TfsLocalfilecache, {MakeAttribute(xa::XmlnsXi, kXIncludeNamespace),
                                                MakeAttribute(xa::XmlnsXsi, kXSINamespace)});
    exporter.AddHtmlTag(xe::TfsFileitems, {});
    // Items are written in collection order, each as a self-closed tag with all its fields as
    // attributes.
    for (int i = 0; i < AFiles.Count(); ++i)
        exporter.AddHtmlTagClose(xe::TfsFileitem, ItemAttributes(*AFiles.GetItem(i)), QString());
    exporter.CloseHtmlTag(xe::TfsFileitems);
    exporter.CloseHtmlTag(xe::TfsLocalfilecache);
    return exporter.AsBytes(true);
}

bool TQZTFSFileCollection::SaveFileStateToXml(const QString& AFileName) const
{
    // A failed write raises EFCreateError, so the method never returns false.
    if (!platform::fs::writeFile(AFileName, FileCacheBytes(*this)))
        throw EFCreateError(delphi::Format(QStringLiteral("Cannot create file \"%s\"."), {AFileName}));
    return true;
}

bool TQZTFSFileCollection::ReadFileStateFromXml(const QString& AFileName, bool DoClear)
{
    const auto tooLarge = [&] {
        return QZTFSException(
            delphi::Format(QStringLiteral("The file cache \"%s\" is larger than 256 MiB."), {AFileName}));
    };
    // The size is asked first so that a huge file is never read.
    const std::optional<qint64> size = platform::fs::fileSize(AFileName);
    // 256 << 20 is 268,435,456 bytes. When the size cannot be asked, the file is read anyway; the
    // check on the bytes read below still applies and also catches a file that grew in between.
    if (size && *size > QZTFSMaxFileCacheSize)
        throw tooLarge();
    const std::optional<QByteArray> bytes = platform::fs::readFile(AFileName);
    if (!bytes)
        throw EFOpenError(delphi::Format(QStringLiteral("Cannot open file \"%s\"."), {AFileName}));
    if (bytes->size() > QZTFSMaxFileCacheSize)
        throw tooLarge();
    // Clearing waits until the file has been read and has passed the size checks, so a missing or
    // oversized file leaves the collection as it was.
    if (DoClear)
        Clear();
    TQZXMLFileCacheReader reader(*this);
    delphi::TMemoryStream stream(*bytes);
    reader.ParseStream(stream);
    // When the item limit was hit, this raises after the earlier items were added, and after the
    // clear if DoClear was set.
    if (reader.TooManyItems())
        throw QZTFSException(delphi::Format(QStringLiteral("The file cache \"%s\" holds more than %d items."),
                                            {AFileName, QZTFSMaxFileCacheItems}));
    return true;
}
