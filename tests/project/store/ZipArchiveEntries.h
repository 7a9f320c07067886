/*
 * Test helpers that move bytes in and out of a TQZZipArchive through delphi memory streams. Add
 * wraps the content in a stream and stores it under a fixed default date. Extract reads an entry
 * back into a fresh stream and returns its memory. ListedNames copies the archive's file listing
 * into a QStringList.
 */
#pragma once

#include "core/delphi/DateTime.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "project/store/QZZipArchive.h"

#include <QStringList>

// Adding, reading and listing the entries of an archive in the archive suites.
inline const delphi::TDateTime kEntryDate = delphi::EncodeDateTime(2021, 3, 4, 5, 6, 8, 0);

inline void Add(TQZZipArchive& archive, const QString& name, const QByteArray& content,
                delphi::TDateTime date = kEntryDate)
{
    delphi::TMemoryStream stream(content);
    archive.AddFromStream(name, stream, date);
}

inline QByteArray Extract(const TQZZipArchive& archive, const QString& name)
{
    delphi::TMemoryStream stream;
    archive.ExtractToStream(name, stream);
    return stream.Memory();
}

inline QStringList ListedNames(const TQZZipArchive& archive)
{
    delphi::TStringList list;
    archive.GetListOfFiles(list);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.Strings(i);
    return names;
}
