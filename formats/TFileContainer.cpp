/*
 * Keeps named files inside one memory stream, with a parallel list of "name=offset,size%age"
 * entries. AddFile appends the stored bytes and an entry, and each change to the list rebuilds the
 * short-name list so its indices match the full list's. A lookup goes through IndexOfFile;
 * StoredFile then checks the entry's place against the stream and decodes chunks, and GetFile
 * hands the bytes out in one shared stream. Files from ExtractFileTemp go into a temporary folder
 * made on first use, and are listed for deletion at destruction.
 */
#include "formats/TFileContainer.h"

#include "core/QZStrUtils.h"
#include "core/delphi/DosDateTime.h"
#include "core/delphi/FloatText.h"
#include "core/delphi/SameText.h"
#include "formats/FileContainerChunks.h"
#include "platform/fs/FileSystem.h"

#include <QTemporaryDir>
#include <algorithm>

namespace {

// Only A to Z change, as the stored names are compared.
QByteArray containerLowerAscii(QByteArray AText)
{
    // Non-ASCII bytes stay as they are, so accented capitals and their lower-case forms do not
    // match.
    for (char& c : AText) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return AText;
}

QByteArray containerFileNamePart(const QByteArray& AName)
{
    // A result of -1 (no delimiter) makes mid(0) the whole name; for example, "img\a.png" gives
    // "a.png".
    qsizetype last = -1;
    for (const char delimiter : {'\\', '/', ':'})
        last = std::max(last, AName.lastIndexOf(delimiter));
    return AName.mid(last + 1);
}

struct ContainerStoredPlace
{
    qint64 offset;
    qint64 size;
};

// Offset and size of an entry's value "offset,size%age"; raises EConvertError where either
// is no number.
ContainerStoredPlace containerStoredPlaceOf(const QByteArray& AValue)
{
    // For "120,4096%57" the offset is 120, the text before the comma. The size is 4096, the text
    // between the comma and the percent sign; with no percent sign the size runs to the end.
    const qsizetype comma = AValue.indexOf(',');
    const qsizetype percent = AValue.indexOf('%');
    const QByteArray size =
        comma < 0 ? QByteArray() : AValue.mid(comma + 1, percent < 0 ? -1 : percent - comma - 1);
    return {delphi::StrToInt(QString::fromLatin1(AValue.left(comma))),
            delphi::StrToInt(QString::fromLatin1(size))};
}

} // namespace

TFileContainer::TFileContainer() = default;

TFileContainer::~TFileContainer()
{
    // Deletion errors do not matter here: the private folder goes as a whole below.
    for (const QByteArray& path : FTempList)
        platform::fs::removeFile(AnsiToUnicode(path));
}

void TFileContainer::SetFileCount(int Value)
{
    if (Value == 0 && FileCount() > 0)
        ClearFiles();
}

void TFileContainer::SetCompress(bool Value)
{
    if (Value == FCompress)
        return;
    // The container is cleared before the flag changes, so bytes stored under the old setting are
    // not read under the new one.
    ClearFiles();
    FCompress = Value;
}

void TFileContainer::SetIFilenames(const TAnsiStrings& Value)
{
    FFilenames.Assign(Value);
    // Rebuilt after each replacement of the list, so index i names the same entry in both lists,
    // which IndexOfFile relies on.
    RebuildShortFilenames();
}

void TFileContainer::ReadFileNames(delphi::TStream& AStream)
{
    FFilenames.LoadFromStream(AStream);
    RebuildShortFilenames();
}

void TFileContainer::WriteFileNames(delphi::TStream& AStream) const
{
    FFilenames.SaveToStream(AStream);
}

void TFileContainer::ReadDataStream(delphi::TStream& AStream)
{
    // Cleared first so that no earlier bytes remain beyond the new ones.
    FDataStream.Clear();
    FDataStream.WriteBuffer(AStream.ReadAll());
}

void TFileContainer::WriteDataStream(delphi::TStream& AStream) const
{
    FDataStream.SaveToStream(AStream);
}

void TFileContainer::AddFile(const QString& AName, const QByteArray& AData, quint32 AAge)
{
    const QByteArray stored = FCompress ? formats::encodeContainerFile(AData) : AData;
    // The offset is taken before the write: with a 1,000-byte stream and 300 stored bytes, the
    // entry reads "name=1000,300%age".
    const qint64 offset = FDataStream.Size();
    // WriteBuffer writes at the current position, so seeking to the end keeps earlier files from
    // being overwritten.
    FDataStream.Seek(0, delphi::TSeekOrigin::End);
    FDataStream.WriteBuffer(stored);
    // The age is written as a signed number, so ages of 2^31 and above appear negative; FileAge's
    // quint32 cast turns them back.
    FFilenames.Add(UnicodeToAnsi(AName) + '=' + QByteArray::number(offset) + ',' +
                   QByteArray::number(stored.size()) + '%' + QByteArray::number(qint32(AAge)));
    RebuildShortFilenames();
}

void TFileContainer::ClearFiles()
{
    // FTempList and the extracted files stay until destruction.
    FFilenames.Clear();
    FShortFilenames.Clear();
    FDataStream.Clear();
}

void TFileContainer::RebuildShortFilenames()
{
    FShortFilenames.Clear();
    // Names(i) is the text before the '=', so this list holds the bare names in the same order.
    for (int i = 0; i < FFilenames.Count(); ++i)
        FShortFilenames.Add(FFilenames.Names(i));
}

int TFileContainer::IndexOfFile(const QString& value) const
{
    // A stored name matches either whole or by its file-name part, so "pics\Logo.PNG" matches
    // "logo.png"; the first match in list order wins.
    const QByteArray wanted = containerLowerAscii(UnicodeToAnsi(value));
    for (int i = 0; i < FShortFilenames.Count(); ++i) {
        const QByteArray name = containerLowerAscii(FShortFilenames[i]);
        if (name == wanted || containerFileNamePart(name) == wanted)
            return i;
    }
    return -1;
}

bool TFileContainer::ContainsFile(const QString& value) const
{
    // Matches with SameText on the Unicode form of each name, not with the byte lowering that
    // IndexOfFile uses.
    for (const QByteArray& stored : FShortFilenames) {
        const QString name = AnsiToUnicode(stored);
        if (delphi::SameText(name, value) ||
            delphi::SameText(AnsiToUnicode(containerFileNamePart(stored)), value))
            return true;
    }
    return false;
}

// Empty where the entry points outside the data stream or a chunk is damaged: a part of a
// file would be garbage to its reader.
QByteArray TFileContainer::StoredFile(int AIndex) const
{
    const ContainerStoredPlace place = containerStoredPlaceOf(FFilenames.ValueFromIndex(AIndex));
    const QByteArray& data = FDataStream.Memory();
    // The size is compared with the room left after the offset, so no sum can overflow; offset 900
    // with size 200 in a 1,000-byte stream is refused.
    if (place.offset < 0 || place.size < 0 || place.offset > data.size() ||
        place.size > data.size() - place.offset)
        return {};
    const QByteArrayView stored = QByteArrayView(data).sliced(place.offset);
    if (!FCompress)
        return stored.first(place.size).toByteArray();
    QByteArray file;
    qint64 consumed = 0;
    // Each chunk is a 2-byte little-endian length followed by that many encoded bytes, decoded and
    // appended until the entry's size is used up.
    while (consumed < place.size) {
        if (consumed + 2 > stored.size())
            return {};
        // The bytes 0x10, 0x02 give the length 0x0210, which is 528.
        const qsizetype length = qsizetype(quint8(stored[consumed]) | quint8(stored[consumed + 1]) << 8);
        consumed += 2;
        if (length > formats::kContainerChunkMaxLength || consumed + length > stored.size())
            return {};
        if (!formats::decodeContainerChunk(stored.sliced(consumed, length), file))
            return {};
        consumed += length;
    }
    return file;
}

delphi::TMemoryStream& TFileContainer::GetFile(const QString& value)
{
    // Cleared on each call, so a stream returned earlier now holds this file's bytes.
    FFileStream.Clear();
    const int index = IndexOfFile(value);
    if (index >= 0)
        FFileStream.WriteBuffer(StoredFile(index));
    FFileStream.SetPosition(0);
    return FFileStream;
}

void TFileContainer::ExtractFile(const QString& Source, const QString& Target)
{
    GetFile(Source).SaveToFile(Target);
}

QString TFileContainer::ExtractFileTemp(const QString& Source, const QString& Target)
{
    if (!FTempFolder)
        FTempFolder = std::make_unique<QTemporaryDir>();
    // A folder that could not be made stays invalid, so each later call raises as well.
    if (!FTempFolder->isValid())
        throw EFCreateError(QStringLiteral("Cannot create a temporary folder"));
    const QString fileName = ExtractFileNameEx(Target);
    // Only the last name part of Target is used, and names meaning the folder itself or its parent
    // are refused.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(Target));
    const QString path = FTempFolder->filePath(fileName);
    ExtractFile(Source, path);
    // Listed so the destructor deletes it; QTemporaryDir also removes the folder when FTempFolder
    // is destroyed.
    FTempList.Add(UnicodeToAnsi(path));
    return path;
}

quint32 TFileContainer::FileAge(const QString& value) const
{
    const int index = IndexOfFile(value);
    if (index < 0)
        return 0;
    const QByteArray entry = FFilenames.ValueFromIndex(index);
    // For "120,4096%-5", StrToInt gives -5 and the cast yields 4294967291, the unsigned value
    // AddFile was given.
    const qsizetype percent = entry.indexOf('%');
    return quint32(
        delphi::StrToInt(QString::fromLatin1(percent < 0 ? QByteArray() : entry.mid(percent + 1))));
}

delphi::TDateTime TFileContainer::FileDate(const QString& value) const
{
    return delphi::FileDateToDateTime(FileAge(value));
}
