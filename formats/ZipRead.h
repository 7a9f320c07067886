#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class QResource;

// One usable entry: its local header (the fields after the signature), its data and its
// name (at most 118 bytes, "/" turned into "\").
struct TZipEntry
{
    const uchar* Header = nullptr;
    const uchar* Data = nullptr;
    QByteArray Name;
    // The central record marks it a symbolic link; it is listed but never written out.
    bool IsSymlink = false;
};

// Reads the stored and deflated entries of a zip archive in memory, in a Qt resource or in
// a file mapped read-only, also when other data come before the archive. Nothing raises:
// failures empty the reader or answer false or empty bytes, with a message through the
// message hook.
class TZipRead
{
public:
    // The memory is not copied and must outlive the reader.
    explicit TZipRead(QByteArrayView BufZip);
    // Empty when the resource is missing.
    explicit TZipRead(const QResource& Resource);
    // The archive that starts at or after ZipStartOffset; Size 0 means the file's size.
    explicit TZipRead(const QString& AFileName, quint32 ZipStartOffset = 0, qint64 Size = 0,
                      bool ShowMessageBoxOnError = true);
    ~TZipRead();
    TZipRead(const TZipRead&) = delete;
    TZipRead& operator=(const TZipRead&) = delete;

    int Count() const { return int(FEntries.size()); }
    const TZipEntry& Entry(int AIndex) const { return FEntries[size_t(AIndex)]; }
    quint32 ZipStartOffset() const { return FZipStartOffset; }

    // The entry whose name equals aName ignoring case; -1 when none does.
    int NameToIndex(QByteArrayView aName) const;
    // Empty for an index out of range or a failed check.
    QByteArray UnZip(int AIndex) const;
    // Writes the entry below DestPath, an existing folder; true when written or already up
    // to date (same size and time).
    bool UnZipFile(int AIndex, const QString& DestPath, bool ForceWriteFlush) const;
    // True when the file below DestPath has the entry's size and CRC.
    bool CheckFile(int AIndex, const QString& DestPath) const;
    // The bytes of the file before the archive; empty unless read from a file.
    QByteArray GetInitialExeContent() const;

    quint32 EntryCrc(int AIndex) const;
    quint32 EntrySize(int AIndex) const;
    // The entry's DOS date in the high word and time in the low word.
    quint32 EntryDosDateTime(int AIndex) const;

private:
    void ReadDirectory(const uchar* ABuf, qint64 ASize);
    void OpenMappedFile(const QString& AFileName, quint32 AStartOffset, qint64 ASize, bool AShowMessages);
    bool Decode(const TZipEntry& AEntry, QByteArray& AContent) const;

    std::unique_ptr<QFile> FFile;
    const uchar* FBuf = nullptr;
    qint64 FBufSize = 0;
    QByteArray FResourceBytes;
    quint32 FZipStartOffset = 0;
    std::vector<TZipEntry> FEntries;
};
