/*
 * Keeps the build events of a project or of one export action and writes them back as XML. Each
 * item holds a name, a before/after kind, a command, a home directory and parameters. The
 * collection's owner decides whether the list and its items are written as the project's elements
 * or as an export task's, and the collection hands that owner to every item it writes. ApplyTo
 * turns an item into the record an export run uses, taking a missing home directory from the
 * command's folder.
 */
#include "project/model/QZBuildEvents.h"

#include "core/QZStrUtils.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

// Characters no file name may hold on the system the projects come from.
bool hasInvalidPathChars(const QString& APath)
{
    // Control characters below 32, the double quote, the angle brackets and the bar are refused;
    // one of them anywhere in the path is enough.
    for (const QChar c : APath) {
        if (c.unicode() < 32 || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('|'))
            return true;
    }
    return false;
}

bool isRootFolder(const QString& AFolder)
{
    // Checked after the last character has been cut off: an empty folder or a bare drive such as
    // "C:" counts as a root.
    return AFolder.isEmpty() || (AFolder.size() == 2 && AFolder[1] == QLatin1Char(':'));
}

// The folder of a command without its trailing delimiter; a root such as "/" or "C:\" keeps it.
QString commandFolder(const QString& ACommand)
{
    if (ACommand.isEmpty() || hasInvalidPathChars(ACommand))
        throw EQZArgumentError(QStringLiteral("Invalid characters in file name"));
    const QString folder = ExtractFilePathEx(ACommand);
    if (folder.isEmpty())
        return folder;
    // The last character is cut as the delimiter and put back for roots. "C:\Tools\" gives
    // "C:\Tools", while "C:\" gives "C:", a root, so "C:\" is returned whole, and "/" likewise.
    const QString withoutDelimiter = folder.chopped(1);
    return isRootFolder(withoutDelimiter) ? folder : withoutDelimiter;
}

QString eventKindText(TQZBuildEventKind AKind)
{
    // Anything but qzekBuildBefore is written as "after", matching the reader, which takes every
    // value other than "before" as after.
    return AKind == qzekBuildBefore ? QStringLiteral("before") : QStringLiteral("after");
}

} // namespace

void TQZBuildEventItem::Assign(const delphi::TPersistent& Source)
{
    // A source of another class is ignored entirely, base fields included.
    const auto* source = dynamic_cast<const TQZBuildEventItem*>(&Source);
    if (!source)
        return;
    TQZCustomCollectionItem::Assign(Source);
    SetName(source->FName);
    SetEventKind(source->FEventKind);
    SetParameters(source->FParameters);
    SetCommand(source->FCommand);
    SetHomeDirectory(source->FHomeDirectory);
    // An item copied without a source of its own takes its collection's, so FillXmlNode writes it
    // into the same file as its siblings.
    if (!XMLSource() && Collection())
        SetXMLSource(Collection()->XMLSource());
}

void TQZBuildEventItem::SetName(const QString& Value)
{
    StoreField(*this, FName, Value);
}

void TQZBuildEventItem::SetEventKind(TQZBuildEventKind Value)
{
    StoreField(*this, FEventKind, Value);
}

void TQZBuildEventItem::SetCommand(const QString& Value)
{
    StoreField(*this, FCommand, Value);
}

void TQZBuildEventItem::SetHomeDirectory(const QString& Value)
{
    StoreField(*this, FHomeDirectory, Value);
}

void TQZBuildEventItem::SetParameters(const QString& Value)
{
    StoreField(*this, FParameters, Value);
}

void TQZBuildEventItem::ApplyTo(TQZBuildEvent& AItem) const
{
    AItem.Name = FName;
    AItem.Command = FCommand;
    // The folder is derived only for an empty home directory, so only then can an empty or
    // unusable command raise; "C:\Tools\run.exe" with no home directory gives "C:\Tools".
    AItem.HomeDirectory = FHomeDirectory.isEmpty() ? commandFolder(FCommand) : FHomeDirectory;
    AItem.Parameters = FParameters;
}

void TQZBuildEventItem::FillXmlNode(TQZXMLSource* ACurSource, TQZBuildEventOwner AOwner)
{
    static const std::vector<quint32> kParents = {xe::BuildEvents, xe::TaskBuildEvents};
    // An item bound to a source is written back into it; ACurSource is only the fallback.
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    QZProcessXMLSource(ACurSource, source, kParents);
    const quint32 element = AOwner == qzeoTask ? xe::TaskBuildEvent : xe::BuildEvent;
    // One closed element with no text, carrying all five attributes, empty ones included.
    source->XMLWriter()->AddHtmlTagClose(
        element,
        {MakeAttribute(xa::Id, FName), MakeAttribute(xa::EventKind, eventKindText(FEventKind)),
         MakeAttribute(xa::Command, FCommand), MakeAttribute(xa::HomeDirectory, FHomeDirectory),
         MakeAttribute(xa::Params, FParameters)},
        QString());
}

void TQZBuildEventCollection::Assign(const delphi::TPersistent& Source)
{
    // The base copy runs first; the owner is copied only from another build-event collection, else
    // this one keeps its own.
    TQZCustomCollection::Assign(Source);
    if (const auto* source = dynamic_cast<const TQZBuildEventCollection*>(&Source))
        FBuildEventOwner = source->FBuildEventOwner;
}

void TQZBuildEventCollection::FillXmlNode(TQZXMLSource* ACurSource)
{
    // The list may sit under a project config or an export task; each item gets the collection's
    // owner, so the items' element always matches the list's.
    WriteList(ACurSource, {xe::Config, xe::ExportTask},
              FBuildEventOwner == qzeoTask ? xe::TaskBuildEvents : xe::BuildEvents,
              [this](TQZBuildEventItem& AItem, TQZXMLSource* ASource) {
                  AItem.FillXmlNode(ASource, FBuildEventOwner);
              });
}
