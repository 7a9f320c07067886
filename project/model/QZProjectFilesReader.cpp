/*
 * Turns the tokenizer's project-files, file and file-mod pieces into entries of the files
 * collection and their per-file overrides. HandleTag routes each piece by element id, and it
 * treats an empty tag as both a start and an end. FInside gates file elements and FCurrentEntry
 * gates file-mod elements, so a file outside a list or an override outside an entry is left to
 * other readers. Each open list and each open entry keeps its collection inside BeginUpdate until
 * its end. On a re-read the items are marked unprocessed first, so that the end can drop whatever
 * the file no longer holds.
 */
#include "project/model/QZProjectFilesReader.h"

#include "core/QZStrUtils.h"
#include "project/model/QZProjectFileCollection.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"

bool TQZProjectFilesElementReader::HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const quint32 id = AParser.elementID();
    const xml::PieceKind kind = AParser.kind();
    // An empty tag is both a start and an end, so one call runs both halves: an empty file element
    // adds its entry and ends it at once.
    const bool starts = kind == xml::PieceKind::StartTag || kind == xml::PieceKind::EmptyTag;
    const bool ends = kind == xml::PieceKind::EndTag || kind == xml::PieceKind::EmptyTag;
    if (id == xe::ProjectFiles) {
        if (starts)
            StartProjectFiles(AReader);
        if (ends)
            EndProjectFiles();
        return true;
    }
    if (id == xe::File && FInside) {
        if (starts)
            StartFile(AReader, AParser);
        if (ends)
            EndFile();
        return true;
    }
    // A file-mod has no end step, but its end tag is still claimed so that no later reader sees
    // it.
    if (id == xe::FileMod && FCurrentEntry) {
        if (starts)
            ReadFileMod(AReader, AParser);
        return true;
    }
    return false;
}

// A list met inside an entry, or after one a damaged file left open, first ends the entry:
// a re-read's list drops the entries it did not read, the entry among them.
void TQZProjectFilesElementReader::StartProjectFiles(TQZCustomXMLReader& AReader)
{
    EndFile();
    FInside = true;
    FFiles.SetXMLSource(AReader.XMLSource());
    if (Rereading())
        FFiles.MarkAsUnprocessed();
    // What the file brings is not a change of the user's.
    FFiles.BeginUpdate();
}

void TQZProjectFilesElementReader::EndProjectFiles()
{
    EndFile();
    // An end tag with no open list returns here, so EndUpdate is never called without a matching
    // BeginUpdate.
    if (!FInside)
        return;
    FInside = false;
    FFiles.EndUpdate();
    if (Rereading())
        FFiles.DeleteUnprocessed();
}

void TQZProjectFilesElementReader::StartFile(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    // The href loses its leading delimiter before the collection is asked for its entry.
    const QString href = StripLeadingDelimiter(AReader.RetrieveAttributeValue(AParser, xa::Href, QString()));
    TQZProjectFileItem* entry = FFiles.Add(href);
    FCurrentEntry = entry;
    // Resetting Tag marks the entry as met in this read.
    entry->Tag = 0;
    if (Rereading())
        entry->FileMods().MarkAsUnprocessed();
    entry->FileMods().BeginUpdate();
    entry->SetXMLSource(AReader.XMLSource());
    const QString fileType = AReader.RetrieveAttributeValue(AParser, xa::Filetype, QString());
    // Any file type other than "topic", compared without case and including a missing one, counts
    // as baggage.
    entry->SetFileType(fileType.compare(QStringLiteral("topic"), Qt::CaseInsensitive) == 0 ? qzpftTopic
                                                                                           : qzpftBaggage);
    const bool hasBuild = AReader.ExistsAttribute(AParser, xa::Build);
    // A missing build attribute means all builds; a build attribute that is present but empty
    // stays empty.
    entry->SetBuild(hasBuild ? AReader.RetrieveAttributeValue(AParser, xa::Build, QString()) : kAllBuilds);
    entry->SetUsertag(AReader.RetrieveAttributeValue(AParser, xa::Usertag, QString()));
}

void TQZProjectFilesElementReader::EndFile()
{
    if (!FCurrentEntry)
        return;
    TQZProjectFileModCollection& mods = FCurrentEntry->FileMods();
    // Overrides not met again are dropped before EndUpdate closes the update that StartFile
    // opened.
    if (Rereading())
        mods.DeleteUnprocessed();
    mods.EndUpdate();
    FCurrentEntry = nullptr;
}

void TQZProjectFilesElementReader::ReadFileMod(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    TQZProjectFileModItem* mod =
        FCurrentEntry->FileMods().Add(AReader.RetrieveAttributeValue(AParser, xa::Href, QString()));
    // The reset comes before the change check, so an override changed in memory is still counted
    // as met and survives DeleteUnprocessed.
    if (Rereading())
        mod->Tag = 0;
    // An override changed in memory keeps its own build and source on a re-read.
    if (Rereading() && mod->Changed())
        return;
    mod->SetXMLSource(AReader.XMLSource());
    mod->SetBuild(AReader.RetrieveAttributeValue(AParser, xa::Build, QString()));
}
