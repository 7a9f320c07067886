/*
 * TCHMReader opens a compiled help file through a storage provider, lists its files, and reads the
 * system data, the windows and the text popups. It then loads internal files, keywords, contents
 * and index on request. While OpenFile runs ReadDirectory and ReadSystemFile, the open storage is
 * kept in FOpenStorage, so loads reuse it. After that, each load opens the file again through the
 * provider. Every load also replaces FCurrent, which GetFile returns. Merged contents files are
 * read by a nested reader that shares the provider. A merge path bounds the depth and stops
 * cycles.
 */
#include "formats/CHMReader.h"

#include "core/QZCharsets.h"
#include "core/QZLocaleData.h"
#include "core/QZStrUtils.h"
#include "core/QZTrim.h"
#include "core/delphi/Exceptions.h"
#include "core/uQZCommonFiles.h"
#include "formats/CHMKeywordTree.h"
#include "formats/CHMSystemRecords.h"
#include "platform/codepage/CodePage.h"
#include "project/model/QZHelpWindow.h"

#include <QScopeGuard>
#include <algorithm>

namespace {

// The name buffer of the file holds 400 UTF-16 units with a terminating zero.
constexpr qsizetype kChmLongestFileName = 399;
// Merged help files nest no deeper.
constexpr qsizetype kChmDeepestMerge = 8;
// A locale id of 0 names the system's locale; the program's is US English.
constexpr quint32 kChmSystemLocale = 1033;
// How many leading bytes of a text file are searched for ".topic " before the file is split into
// popups.
constexpr qsizetype kChmPopupProbe = 500;

void* chmSizeObject(quint64 ASize)
{
    // The size is stored in the object slot of FFiles, cut to its low 32 bits.
    return reinterpret_cast<void*>(quintptr(quint32(ASize)));
}

// Whether the lower-cased extension of the path is AExtension (lower case, with its full
// stop): the path ends with it, so no delimiter follows its full stop.
bool chmHasExtension(const QString& APath, QLatin1StringView AExtension)
{
    // The match ignores case, so "HELP.TXT" has the extension ".txt".
    return APath.endsWith(AExtension, Qt::CaseInsensitive);
}

// The extension with its full stop, as ExtractFileExtEx finds it; empty for none.
QStringView chmExtension(const QString& APath)
{
    const qsizetype dot = APath.lastIndexOf(u'.');
    // A dot before the last separator belongs to a folder name: "a.b\\c" gives an empty result,
    // and "dir\\page.HTM" gives ".HTM".
    if (dot < 0 || dot < qMax(APath.lastIndexOf(u'\\'), APath.lastIndexOf(u'/')))
        return {};
    return QStringView(APath).mid(dot);
}

bool chmHasUpper(QStringView AText)
{
    return std::any_of(AText.begin(), AText.end(), [](QChar AChar) { return AChar.isUpper(); });
}

// 8-bit names and texts of the records in the program's code page.
QString chmAnsiText(const QByteArray& AText)
{
    return platform::codepage::toUnicode(AText, 0);
}

bool chmIsTopicLine(const QByteArray& ATrimmed)
{
    // Only the first 7 bytes are lower-cased, so ".TOPIC id" is also a topic line.
    return ATrimmed.size() >= 7 && platform::codepage::lowerCase(ATrimmed.first(7)) == ".topic ";
}

} // namespace

TCHMReader::TCHMReader(std::shared_ptr<formats::ChmStorageProvider> AProvider)
    : FProvider(AProvider ? std::move(AProvider) : formats::chmLibStorageProvider())
{
    FDisplayFont = "MS Sans Serif,8,0";
}

TCHMReader::~TCHMReader()
{
    CloseFile();
}

bool TCHMReader::OpenFile(const QString& AFilename)
{
    // State from a previously opened file is cleared first, so a failed open leaves none of it
    // behind.
    CloseFile();
    // Names longer than 399 units are cut to 399.
    FFilename = AFilename.left(kChmLongestFileName);
    try {
        const std::unique_ptr<formats::ChmStorage> storage = FProvider->open(FFilename);
        if (!storage)
            throw EReadError(QStringLiteral("Cannot open %1").arg(FFilename));
        // The system files are read from the storage already open.
        FOpenStorage = storage.get();
        // The guard is declared after the storage and so is destroyed first. FOpenStorage is
        // therefore cleared on every exit, including a throw, before the storage it points at is
        // freed.
        const auto reading = qScopeGuard([this] { FOpenStorage = nullptr; });
        ReadDirectory(*storage);
        ReadSystemFile();
        return true;
    } catch (const std::exception&) {
        CloseFile();
        return false;
    }
}

void TCHMReader::CloseFile()
{
    FCurrent.Clear();
    FStringsTable.clear();
    FreeWindows();
    FFiles.Clear();
    FEntries.clear();
    FFilename.clear();
}

int TCHMReader::FileIndex(const QString& APath) const
{
    // As IndexOf, without its per-line overhead: the listing of a large file is long.
    // Lines of another length cannot match: case folding keeps each unit a unit.
    for (qsizetype index = 0; index < FEntries.size(); ++index) {
        const QString& path = FEntries[index].path;
        // Comparing lengths first skips most entries cheaply; a case-insensitive match needs equal
        // lengths.
        if (path.size() == APath.size() && path.compare(APath, Qt::CaseInsensitive) == 0)
            return int(index);
    }
    return -1;
}

void TCHMReader::FreeWindows()
{
    FWindows.Clear();
    FWindowRecords.clear();
}

QByteArray TCHMReader::LoadInternalFile(const QString& APath)
{
    std::unique_ptr<formats::ChmStorage> opened;
    formats::ChmStorage* storage = FOpenStorage;
    // Outside OpenFile there is no open storage, so the file is opened again for this one read and
    // closed when opened goes out of scope.
    if (!storage) {
        opened = FProvider->open(FFilename);
        storage = opened.get();
    }
    // A storage that cannot be opened and a path it does not hold both end in EReadError.
    std::optional<QByteArray> data = storage ? storage->read(APath) : std::nullopt;
    if (!data)
        throw EReadError(QStringLiteral("Cannot read %1 from %2").arg(APath, FFilename));
    // FCurrent is replaced on every load and rewound, so a reference from an earlier GetFile now
    // shows this data.
    FCurrent.Clear();
    FCurrent.WriteBuffer(*data);
    FCurrent.SetPosition(0);
    return *data;
}

bool TCHMReader::FileExists(const QString& AFile)
{
    try {
        // An empty internal file is reported as missing.
        return !LoadInternalFile(AFile).isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

delphi::TMemoryStream& TCHMReader::GetFile(const QString& AFile)
{
    LoadInternalFile(AFile);
    return FCurrent;
}

void TCHMReader::ReadDirectory(formats::ChmStorage& AStorage)
{
    for (const formats::ChmStorageEntry& entry : AStorage.files()) {
        // Empty paths are skipped in both lists, so FFiles and FEntries keep the same indices;
        // FileIndex searches one of them and FileSize uses the other.
        if (entry.path.isEmpty())
            continue;
        FFiles.AddObject(entry.path, chmSizeObject(entry.size));
        FEntries.append(entry);
        // Text popups are read here, while the storage is still open from OpenFile.
        if (chmHasExtension(entry.path, QLatin1StringView(".txt")))
            ReadTextPopups(entry.path);
    }
}

void TCHMReader::ReadTextPopups(const QString& APath)
{
    const QByteArray data = LoadInternalFile(APath);
    // Files without ".topic " in their first 500 bytes, compared in lower case, are not treated as
    // popup sources.
    if (!platform::codepage::lowerCase(data.left(kChmPopupProbe)).contains(".topic "))
        return;
    TAnsiStringList lines;
    lines.SetText(data);
    QByteArray id;
    QByteArray text;
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = TrimControls(line);
        // A topic line closes the popup collected so far and starts a new id from the text after
        // ".topic ".
        if (chmIsTopicLine(trimmed)) {
            FlushTextPopup(id, text);
            id = TrimControls(trimmed.mid(7));
        } else {
            // Lines are joined with CR LF and kept untrimmed; only the topic lines are trimmed.
            if (!text.isEmpty())
                text += "\r\n";
            text += line;
        }
    }
    // The last popup has no topic line after it, so it is flushed here.
    FlushTextPopup(id, text);
}

void TCHMReader::FlushTextPopup(QByteArray& AId, QByteArray& AText)
{
    // Nothing is added while there is no id, or when the text holds only control characters, and
    // in that case both buffers are left as they are.
    if (AId.isEmpty() || TrimControls(AText).isEmpty())
        return;
    // FPopupLists owns each list, while FTextPopups holds a raw pointer to it under the decoded
    // id.
    FPopupLists.push_back(std::make_unique<TAnsiStringList>());
    FPopupLists.back()->SetText(AText);
    FTextPopups.AddObject(chmAnsiText(AId), FPopupLists.back().get());
    AId.clear();
    AText.clear();
}

void TCHMReader::ReadSystemFile()
{
    formats::ChmSystemData system;
    system.displayFont = "MS Sans Serif,8,0";
    // Language 1033 stays unless the system data carries a locale.
    FLanguage = 1033;
    // #STRINGS is read first because ReadWindows needs FStringsTable; a missing or unreadable
    // table leaves it empty.
    if (FileIndex(QStringLiteral("#STRINGS")) >= 0) {
        try {
            FStringsTable = LoadInternalFile(QStringLiteral("#STRINGS"));
        } catch (const EReadError&) {
        }
    }
    if (FileIndex(QStringLiteral("#SYSTEM")) >= 0)
        formats::readChmSystem(LoadInternalFile(QStringLiteral("#SYSTEM")), system);
    FBaseHHC = system.baseHHC;
    FBaseHHK = system.baseHHK;
    FMainWindow = system.mainWindow;
    FDisplayFont = system.displayFont;
    if (system.hasLocale) {
        // A locale id of 0 becomes 1033, and the code page and charset follow from it.
        FLCID = system.lcid != 0 ? system.lcid : kChmSystemLocale;
        // The language is the low 16 bits of the locale id.
        FLanguage = quint16(FLCID);
        FCodePage = quint16(LCIDToCodePage(FLCID));
        FCharset = quint16(CodePageToCharset(FCodePage));
    }
    // ReadWindows runs after the base names are set from #SYSTEM, so the main window fills in only
    // the names that are still empty.
    ReadWindows();
    // The first .hhc and the first .hhk in directory order are used for names still empty, and the
    // scan stops once both are set.
    for (qsizetype index = 0; index < FEntries.size() && (FBaseHHC.isEmpty() || FBaseHHK.isEmpty());
         ++index) {
        const QString& path = FEntries[index].path;
        if (FBaseHHC.isEmpty() && chmHasExtension(path, QLatin1StringView(".hhc")))
            FBaseHHC = platform::codepage::fromUnicode(path, 0);
        else if (FBaseHHK.isEmpty() && chmHasExtension(path, QLatin1StringView(".hhk")))
            FBaseHHK = platform::codepage::fromUnicode(path, 0);
    }
    // Title and default topic are decoded after the locale is known, because WideValue uses
    // FCodePage.
    FTitle = WideValue(system.title);
    FDefaultTopic = WideValue(system.defaultTopic);
}

void TCHMReader::ReadWindows()
{
    FreeWindows();
    const int listed = FileIndex(QStringLiteral("#WINDOWS"));
    // A #WINDOWS entry of one byte or less is treated as having no windows.
    if (listed < 0 || FileSize(listed) <= 1)
        return;
    QByteArray windows;
    try {
        windows = LoadInternalFile(QStringLiteral("#WINDOWS"));
    } catch (const EReadError&) {
        return;
    }
    for (const formats::ChmWindowEntry& entry : formats::readChmWindows(windows, FStringsTable)) {
        if (entry.name.isEmpty())
            continue;
        auto window = std::make_unique<TQZHelpWindow>();
        window->SetCaption(chmAnsiText(entry.caption));
        window->SetHeaderColor(-1);
        window->SetTextColor(0xFFFFFF);
        QString name = chmAnsiText(entry.name);
        // The window named by #SYSTEM is stored under "Main", gets its own header colour, and
        // supplies the contents and index names if those are still missing.
        if (platform::codepage::compareText(entry.name, FMainWindow) == 0) {
            if (FBaseHHC.isEmpty())
                FBaseHHC = entry.contentsFile;
            if (FBaseHHK.isEmpty())
                FBaseHHK = entry.indexFile;
            name = QStringLiteral("Main");
            window->SetHeaderColor(0xCC9C64);
        }
        window->SetLeft(entry.left);
        window->SetTop(entry.top);
        // A right or bottom edge of 0 or less gives a width or height of -1.
        window->SetWidth(entry.right > 0 ? entry.right - entry.left : -1);
        window->SetHeight(entry.bottom > 0 ? entry.bottom - entry.top : -1);
        qint32 navigationWidth = entry.navigationWidth;
        quint32 buttons = entry.buttons;
        // A Main window with no navigation width, or any window with no buttons, gets a 200-wide
        // navigation panel and the button set 0x304E.
        if ((name.compare(QLatin1String("Main"), Qt::CaseInsensitive) == 0 && navigationWidth == 0) ||
            buttons == 0) {
            navigationWidth = 200;
            buttons = 0x304E;
        }
        // Navigation, search and favourites are all turned on together whenever the panel has any
        // width.
        window->SetCHMHasNavigation(navigationWidth > 0);
        window->SetCHMHasSearch(navigationWidth > 0);
        window->SetCHMHasFavorite(navigationWidth > 0);
        window->SetCHMSaveRegistry(true);
        window->SetCHMButtons(int(buttons));
        window->SetCHMNavPanelWidth(navigationWidth);
        window->SetCHMHomeLink(chmAnsiText(entry.homeFile));
        window->SetCHMJump1Caption(chmAnsiText(entry.jump1Caption));
        window->SetCHMJump1Link(chmAnsiText(entry.jump1Link));
        window->SetCHMJump2Caption(chmAnsiText(entry.jump2Caption));
        window->SetCHMJump2Link(chmAnsiText(entry.jump2Link));
        FWindowRecords.push_back(std::move(window));
        // FWindowRecords owns the window, while FWindows indexes it by name.
        FWindows.AddObject(name, FWindowRecords.back().get());
    }
}

int TCHMReader::FilterFiles(const QString& AFilter, delphi::TStrings& AList) const
{
    int added = 0;
    for (const formats::ChmStorageEntry& entry : FEntries) {
        const QString& path = entry.path;
        const QStringView extension = chmExtension(path);
        // The extension is lower-cased only when it has upper case. The test is a substring test,
        // so with the filter "*.html" both ".html" and ".htm" match.
        if (!extension.isEmpty() &&
            AFilter.contains(chmHasUpper(extension) ? QStringView(extension.toString().toLower())
                                                    : extension)) {
            AList.Add(path);
            ++added;
        }
    }
    return added;
}

void TCHMReader::GetContextMap(delphi::TStrings& AStrings)
{
    // The list is cleared even when the file has no #IVB.
    AStrings.Clear();
    QByteArray ivb;
    try {
        ivb = LoadInternalFile(QStringLiteral("#IVB"));
    } catch (const EReadError&) {
        return;
    }
    for (const formats::ChmContextId& context : formats::readChmContextIds(ivb, FStringsTable)) {
        const QByteArray path = formats::chmTopicPath(context.path);
        // Ids whose topic path comes out empty are left out; each id is kept in the object slot of
        // its line.
        if (!path.isEmpty())
            AStrings.AddObject(WideValue(path), reinterpret_cast<void*>(quintptr(context.id)));
    }
}

void TCHMReader::GetKeywords(delphi::TStringList& AStrings, bool AReverse)
{
    ReadBinaryKeywords(QStringLiteral("$WWKeywordLinks\\BTree"), AStrings, AReverse);
}

void TCHMReader::GetAKeywords(delphi::TStringList& AStrings, bool AReverse)
{
    ReadBinaryKeywords(QStringLiteral("$WWAssociativeLinks\\BTree"), AStrings, AReverse);
}

void TCHMReader::ReadBinaryKeywords(const QString& ATable, delphi::TStringList& AStrings, bool AReverse)
{
    // A tab separator makes each line split into name and value at the tab between keyword and
    // path.
    AStrings.SetNameValueSeparator(u'\t');
    try {
        formats::ChmKeywordTables tables;
        const auto copy = [this](const QString& APath, QByteArray& ATarget) {
            // A missing table stays empty, and the tree walk then resolves no topics against it.
            if (FileIndex(APath) >= 0)
                ATarget = LoadInternalFile(APath);
        };
        copy(QStringLiteral("#URLSTR"), tables.urlStrings);
        copy(QStringLiteral("#URLTBL"), tables.urlTable);
        copy(QStringLiteral("#TOPICS"), tables.topics);
        const int listed = FileIndex(ATable);
        // A tree of one byte or less is skipped.
        if (listed >= 0 && FileSize(listed) > 1) {
            tables.tree = LoadInternalFile(ATable);
            formats::readChmKeywordTree(tables, [&](const QString& AKeyword, const QByteArray& APath) {
                const QString path = chmAnsiText(APath);
                // With AReverse the path comes before the tab, so sorting orders by path instead
                // of keyword.
                AStrings.Add(AReverse ? path + u'\t' + AKeyword : AKeyword + u'\t' + path);
            });
        }
    } catch (const EReadError&) {
    }
    // Sorting also runs after a read error, so the lines gathered before it are kept and ordered.
    AStrings.Sort();
}

std::unique_ptr<TAnsiStringList> TCHMReader::GetHHC(const QString& AHHC, bool AIncludeMerged)
{
    auto lines = std::make_unique<TAnsiStringList>();
    // The top file starts at level 0 with no merge prefix.
    ReadContentsFile(AHHC, *lines, 0, QByteArray(), AIncludeMerged);
    return lines;
}

void TCHMReader::ReadContentsFile(const QString& AHHC, TAnsiStringList& ALines, int ABaseLevel,
                                  const QByteArray& AMergePrefix, bool AIncludeMerged)
{
    QByteArray sitemap;
    try {
        sitemap = LoadInternalFile(AHHC);
    } catch (const EReadError&) {
        // An unreadable sitemap adds no lines.
        return;
    }
    formats::ChmContentsContext context;
    context.helpFile = FFilename;
    context.baseLevel = ABaseLevel;
    context.mergePrefix = AMergePrefix;
    if (AIncludeMerged) {
        // The callback exists only when merging is asked for; it writes into the same ALines as
        // the outer file.
        context.includeMerged = [this, &ALines](const QString& AHelpFile, const QString& ASitemap,
                                                int ALevel) {
            return IncludeMergedFile(AHelpFile, ASitemap, ALevel, ALines);
        };
    }
    formats::parseChmContentsSitemap(sitemap, context, ALines);
}

bool TCHMReader::IncludeMergedFile(const QString& AHelpFile, const QString& ASitemap, int ABaseLevel,
                                   TAnsiStringList& ALines)
{
    // Returns false when the merged file does not exist; otherwise true, even if it cannot be
    // opened.
    if (!FProvider->fileExists(AHelpFile))
        return false;
    // A file already on the merge path would merge itself without end.
    QStringList path = FMergePath;
    path.append(FFilename);
    // The path holds every reader above this one plus this one. A reader whose FMergePath already
    // has 8 names gets a path of 9 and refuses.
    if (path.size() > kChmDeepestMerge)
        return false;
    for (const QString& merging : path) {
        // A file already on the path would merge itself again and again.
        if (SameFileName(merging, AHelpFile))
            return false;
    }
    // The nested reader has its own file state and is destroyed on return, so only the lines it
    // adds remain.
    TCHMReader merged(FProvider);
    merged.FMergePath = path;
    // Merged entries are read with this reader's level and are prefixed with the merged file's
    // name in the program's code page.
    if (merged.OpenFile(AHelpFile))
        merged.ReadContentsFile(ASitemap, ALines, ABaseLevel, platform::codepage::fromUnicode(AHelpFile, 0),
                                true);
    return true;
}

std::unique_ptr<formats::ChmIndexList> TCHMReader::GetHHK(const QString& AHHK)
{
    auto index = std::make_unique<formats::ChmIndexList>();
    // A given name reads that one index; an empty name reads every .hhk the file lists, in
    // directory order.
    if (!AHHK.isEmpty()) {
        ReadIndexFile(AHHK, *index);
        return index;
    }
    for (int file = 0; file < FFiles.Count(); ++file) {
        if (chmHasExtension(FFiles[file], QLatin1StringView(".hhk")))
            ReadIndexFile(FFiles[file], *index);
    }
    return index;
}

void TCHMReader::ReadIndexFile(const QString& AHHK, formats::ChmIndexList& AIndex)
{
    try {
        // A file that cannot be loaded adds nothing to the index.
        formats::parseChmIndexSitemap(LoadInternalFile(AHHK), AIndex);
    } catch (const EReadError&) {
    }
}

QString TCHMReader::WideValue(const QByteArray& S) const
{
    if (S.isEmpty())
        return {};
    // Text is decoded with the file's code page and then brought to composed form (NFC).
    return platform::codepage::toUnicode(S, FCodePage).normalized(QString::NormalizationForm_C);
}

QByteArray TCHMReader::AnsiValue(const QString& S) const
{
    return UnicodeToAnsi(S, FCodePage);
}
