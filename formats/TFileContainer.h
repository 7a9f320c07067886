#pragma once

#include "core/BRKAnsiStrings.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/MemoryStream.h"

#include <QString>
#include <memory>

class QTemporaryDir;

// Whole files carried in two stored properties, handed out by name. Every entry of the
// list reads "name=offset,size%age": where the file's stored bytes lie in the data stream
// and its modification time as a packed DOS date-time. With Compress on, the stored bytes
// are chunks (formats/FileContainerChunks.h).
class TFileContainer
{
public:
    TFileContainer();
    // Deletes the files ExtractFileTemp wrote.
    ~TFileContainer();
    TFileContainer(const TFileContainer&) = delete;
    TFileContainer& operator=(const TFileContainer&) = delete;

    int FileCount() const { return FFilenames.Count(); }
    // Only 0 does something: it empties the container.
    void SetFileCount(int Value);
    bool Compress() const { return FCompress; }
    // A change empties the container first: its data no longer fit the flag.
    void SetCompress(bool Value);

    const TAnsiStringList& IFilenames() const { return FFilenames; }
    void SetIFilenames(const TAnsiStrings& Value);
    delphi::TMemoryStream& IDataStream() { return FDataStream; }
    // The name of every entry.
    const TAnsiStringList& Filenames() const { return FShortFilenames; }

    // The stored properties "FileNames" (every line ends in CR LF) and "DataStream". A stored
    // layout sets Compress before reading them.
    void ReadFileNames(delphi::TStream& AStream);
    void WriteFileNames(delphi::TStream& AStream) const;
    void ReadDataStream(delphi::TStream& AStream);
    void WriteDataStream(delphi::TStream& AStream) const;

    // Appends a file at the end of the data stream, compressed when Compress is on.
    void AddFile(const QString& AName, const QByteArray& AData, quint32 AAge);

    // The container's one file stream, filled with the file and positioned at 0; empty for a
    // name no entry matches and for an entry whose stored bytes are damaged. Its contents
    // change at the next call.
    delphi::TMemoryStream& GetFile(const QString& value);
    bool ContainsFile(const QString& value) const;
    // Writes GetFile(Source) to Target, an empty file for an unknown name; write errors raise.
    void ExtractFile(const QString& Source, const QString& Target);
    // Writes GetFile(Source) under the file-name part of Target into a folder of its own
    // that only this user can enter, and answers the path; write errors raise.
    QString ExtractFileTemp(const QString& Source, const QString& Target);
    // 0 for a name no entry matches.
    quint32 FileAge(const QString& value) const;
    // Raises EConvertError where the age is no valid date, 0 included.
    delphi::TDateTime FileDate(const QString& value) const;

private:
    void ClearFiles();
    void RebuildShortFilenames();
    int IndexOfFile(const QString& value) const;
    QByteArray StoredFile(int AIndex) const;

    TAnsiStringList FFilenames;
    TAnsiStringList FShortFilenames;
    TAnsiStringList FTempList;
    delphi::TMemoryStream FDataStream;
    delphi::TMemoryStream FFileStream;
    bool FCompress = false;
    std::unique_ptr<QTemporaryDir> FTempFolder;
};
