#pragma once

#include "core/BRKAnsiStrings.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "formats/CHMSitemaps.h"
#include "formats/CHMStorage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TQZHelpWindow;

// Reads a compiled help file: its internal files, system data, window definitions,
// plain-text popups, context ids, binary keyword indexes and sitemaps. The reader keeps no
// storage open between calls; every read opens the file again through its provider.
class TCHMReader
{
public:
    // Files open through AProvider; help files on disk through chmlib when none is given.
    explicit TCHMReader(std::shared_ptr<formats::ChmStorageProvider> AProvider = nullptr);
    ~TCHMReader();
    TCHMReader(const TCHMReader&) = delete;
    TCHMReader& operator=(const TCHMReader&) = delete;

    const QString& Filename() const { return FFilename; }
    // Internal paths ("a\b.htm"), each with its size (low 32 bits) as object: FileSize.
    const delphi::TStringList& Files() const { return FFiles; }
    quint32 FileSize(int Index) const { return quint32(reinterpret_cast<quintptr>(FFiles.Objects(Index))); }
    // Window names, each with its record (owned): Window.
    const delphi::TStringList& Windows() const { return FWindows; }
    TQZHelpWindow& Window(int Index) const { return *static_cast<TQZHelpWindow*>(FWindows.Objects(Index)); }
    // Popup ids, each with the popup's lines (owned): TextPopup. They gather across files
    // until the reader is freed.
    const delphi::TStringList& TextPopups() const { return FTextPopups; }
    TAnsiStringList& TextPopup(int Index) const
    {
        return *static_cast<TAnsiStringList*>(FTextPopups.Objects(Index));
    }
    const QByteArray& MainWindow() const { return FMainWindow; }
    const QString& DefaultTopic() const { return FDefaultTopic; }
    const QByteArray& DisplayFont() const { return FDisplayFont; }
    quint32 LCID() const { return FLCID; }
    quint16 Charset() const { return FCharset; }
    quint16 CodePage() const { return FCodePage; }
    quint16 Language() const { return FLanguage; }
    const QString& Title() const { return FTitle; }
    const QByteArray& BaseHHC() const { return FBaseHHC; }
    const QByteArray& BaseHHK() const { return FBaseHHK; }

    // Lists the internal files and reads the system data; false on any failure.
    bool OpenFile(const QString& AFilename);
    // The popups stay.
    void CloseFile();
    // The internal file can be read and is not empty.
    bool FileExists(const QString& AFile);
    // The internal file, positioned at 0, in the reader's buffer that the next read
    // replaces. Raises EReadError when it cannot be read.
    delphi::TMemoryStream& GetFile(const QString& AFile);
    // Adds, in Files order, every path whose lower-cased extension occurs anywhere in
    // AFilter; answers how many.
    int FilterFiles(const QString& AFilter, delphi::TStrings& AList) const;
    // Topic paths of "#IVB", each with its context id as object.
    void GetContextMap(delphi::TStrings& AStrings);
    void GetKeywords(delphi::TStringList& AStrings, bool AReverse);
    void GetAKeywords(delphi::TStringList& AStrings, bool AReverse);
    // Lines "keyword<tab>path" ("path<tab>keyword" when AReverse), sorted.
    void ReadBinaryKeywords(const QString& ATable, delphi::TStringList& AStrings, bool AReverse);
    // Contents lines; with AIncludeMerged the sitemaps of merged help files that exist take
    // the place of their merge lines.
    std::unique_ptr<TAnsiStringList> GetHHC(const QString& AHHC, bool AIncludeMerged);
    // Topic paths with their keywords; an empty AHHK reads every ".hhk" file.
    std::unique_ptr<formats::ChmIndexList> GetHHK(const QString& AHHK);

    // 8-bit text of the file in its code page, precomposed.
    QString WideValue(const QByteArray& S) const;
    QByteArray AnsiValue(const QString& S) const;

private:
    QByteArray LoadInternalFile(const QString& APath);
    int FileIndex(const QString& APath) const;
    void ReadDirectory(formats::ChmStorage& AStorage);
    void ReadSystemFile();
    void ReadWindows();
    void ReadTextPopups(const QString& APath);
    void FlushTextPopup(QByteArray& AId, QByteArray& AText);
    void ReadContentsFile(const QString& AHHC, TAnsiStringList& ALines, int ABaseLevel,
                          const QByteArray& AMergePrefix, bool AIncludeMerged);
    bool IncludeMergedFile(const QString& AHelpFile, const QString& ASitemap, int ABaseLevel,
                           TAnsiStringList& ALines);
    void ReadIndexFile(const QString& AHHK, formats::ChmIndexList& AIndex);
    void FreeWindows();

    std::shared_ptr<formats::ChmStorageProvider> FProvider;
    // The storage OpenFile reads through, while it runs.
    formats::ChmStorage* FOpenStorage = nullptr;
    QString FFilename;
    delphi::TStringList FFiles;
    // The lines of FFiles, read by reference: a long listing is searched without copies.
    QList<formats::ChmStorageEntry> FEntries;
    delphi::TStringList FWindows;
    delphi::TStringList FTextPopups;
    std::vector<std::unique_ptr<TQZHelpWindow>> FWindowRecords;
    std::vector<std::unique_ptr<TAnsiStringList>> FPopupLists;
    QByteArray FMainWindow;
    QString FDefaultTopic;
    QByteArray FDisplayFont;
    quint32 FLCID = 0;
    quint16 FCharset = 0;
    quint16 FCodePage = 0;
    quint16 FLanguage = 1033;
    QString FTitle;
    QByteArray FBaseHHC;
    QByteArray FBaseHHK;
    QByteArray FStringsTable;
    delphi::TMemoryStream FCurrent;
    // The help files whose sitemaps merge this one, outermost first.
    QStringList FMergePath;
};
