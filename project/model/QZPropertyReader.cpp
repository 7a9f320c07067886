/*
 * Turns the config-group and config-value elements of a project file into items of a property
 * tree, following the tag, text and CDATA pieces the project reader passes in. Begin and End
 * bracket a read: between them FCurrentGroup tracks the open group and FCurrentValue the value
 * whose text is being read. On a re-read, an element whose item was changed in memory is skipped
 * together with everything nested in it, counted by FSkipCount, and End frees the items no element
 * touched.
 */
#include "project/model/QZPropertyReader.h"

#include "core/QZStrUtils.h"
#include "project/styles/QZXmlAttrConverters.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"

void TQZPropertyElementReader::Begin(TQZPropertyItem* ARoot, TQZXmlProjectLoadMode ALoadMode)
{
    FRoot = ARoot;
    FLoadMode = ALoadMode;
    FCurrentGroup = ARoot;
    FCurrentValue = nullptr;
    FSkipCount = 0;
    // Marking runs before any element is read, so every item the file names gets its Tag reset to
    // 0 again and only absent ones remain marked.
    if (Rereading())
        FRoot->MarkAsUnprocessed();
    // What the file brings is not a change of the user's.
    FRoot->BeginUpdate();
}

void TQZPropertyElementReader::End()
{
    if (!FRoot)
        return;
    // The update ends before unprocessed items are deleted, so the deletions happen outside the
    // update bracket.
    FRoot->EndUpdate();
    if (Rereading())
        FRoot->DeleteUnprocessed();
    FRoot = nullptr;
    FCurrentGroup = nullptr;
    FCurrentValue = nullptr;
}

bool TQZPropertyElementReader::HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const quint32 groupElement = FOwner == qzpoTask ? xe::TaskConfigGroup : xe::ConfigGroup;
    const quint32 valueElement = FOwner == qzpoTask ? xe::TaskConfigValue : xe::ConfigValue;
    const quint32 id = AParser.elementID();
    if ((id != groupElement && id != valueElement) || !FCurrentGroup)
        return false;
    const xml::PieceKind kind = AParser.kind();
    // An empty tag both opens and closes its element, so it runs the start and the end step in a
    // single call.
    const bool starts = kind == xml::PieceKind::StartTag || kind == xml::PieceKind::EmptyTag;
    const bool ends = kind == xml::PieceKind::EndTag || kind == xml::PieceKind::EmptyTag;
    if (id == groupElement) {
        if (starts)
            StartGroup(AReader, AReader.RetrieveAttributeValue(AParser, xa::Name, QString()));
        if (ends)
            EndGroup();
        return true;
    }
    if (starts)
        StartValue(AReader, AParser);
    if (ends)
        EndValue();
    return true;
}

void TQZPropertyElementReader::StartGroup(TQZCustomXMLReader& AReader, const QString& AName)
{
    // A value's text ends where a group starts in it: the group may be that very item made
    // a group, and a group's value replaces its children, the current group among them.
    FCurrentValue = nullptr;
    if (FSkipCount > 0) {
        ++FSkipCount;
        return;
    }
    // Whether the path existed is checked before Add, because Add creates it; an item met again is
    // flagged overloaded by Bind.
    const bool existed = FCurrentGroup->FindItemByPath(AName) != nullptr;
    TQZPropertyItem* group = FCurrentGroup->Add(AName, qzdkCollection);
    // Tag 0 marks the group as met, so End's DeleteUnprocessed keeps it.
    group->SetTag(0);
    FCurrentGroup = group;
    if (Rereading() && group->Changed()) {
        // FCurrentGroup already points at the skipped group, so its own end tag brings the count
        // from 1 to 0 and then steps back to the owner as usual.
        FSkipCount = 1;
        return;
    }
    Bind(group, AReader, existed);
}

void TQZPropertyElementReader::EndGroup()
{
    if (Rereading())
        LeaveSkipped();
    // Inside a skipped group, nested end tags only lower the count; FCurrentGroup stays on the
    // skipped group until its own end.
    if (FSkipCount > 0)
        return;
    // At the root there is no owner, so an unmatched end tag leaves the reader on the root.
    if (FCurrentGroup->GetOwnerItem())
        FCurrentGroup = FCurrentGroup->GetOwnerItem();
}

void TQZPropertyElementReader::StartValue(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    if (FSkipCount > 0) {
        ++FSkipCount;
        return;
    }
    const QString name = AReader.RetrieveAttributeValue(AParser, xa::Name, QString());
    // Unlike groups, values are looked up and added only as direct children, so a name with path
    // separators is taken literally.
    TQZPropertyItem* existing = FCurrentGroup->FindDirectChild(name);
    TQZPropertyItem* item = existing ? existing : FCurrentGroup->AddNoResolve(name);
    item->SetTag(0);
    if (Rereading() && item->Changed()) {
        FSkipCount = 1;
        return;
    }
    Bind(item, AReader, existing != nullptr);
    // Only a Translate attribute equal to "true" in any letter case turns translation on; a
    // missing or other value turns it off.
    item->SetTranslate(AReader.RetrieveAttributeValue(AParser, xa::Translate, QString())
                           .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
    // The writer writes the language; reading it keeps it through a save.
    item->SetLanguage(AReader.RetrieveAttributeValue(AParser, xa::Lang, QString()));
    FCurrentValue = item;
    // A new value's first CDATA section replaces its text instead of appending to the previous
    // value's.
    FCDataPieces = 0;
}

void TQZPropertyElementReader::EndValue()
{
    if (Rereading())
        LeaveSkipped();
    FCurrentValue = nullptr;
}

void TQZPropertyElementReader::LeaveSkipped()
{
    if (FSkipCount > 0)
        --FSkipCount;
}

void TQZPropertyElementReader::Bind(TQZPropertyItem* AItem, TQZCustomXMLReader& AReader, bool AExisted)
{
    AItem->SetXMLSource(AReader.XMLSource());
    if (FOwner == qzpoTask)
        AItem->SetPropertyOwner(qzpoTask);
    if (AExisted)
        AItem->SetOverloaded(true);
}

bool TQZPropertyElementReader::HandleText(const QString& AText)
{
    if (!ReadsText())
        return false;
    // Once an item holds CDATA, plain text pieces around the section leave its value alone.
    if (!FCurrentValue->GetIsCDATA())
        FCurrentValue->SetValue(StripLineBreaks(AText));
    return true;
}

bool TQZPropertyElementReader::HandleCData(const QString& AText)
{
    if (!FCurrentValue || FSkipCount > 0)
        return false;
    const QString text = UnescapeCDATA(AText);
    // A value split over several sections (as other writers split "]]>") is read whole.
    FCurrentValue->SetValue(FCDataPieces == 0 ? text : FCurrentValue->GetValue() + text);
    FCurrentValue->SetIsCDATA(true);
    ++FCDataPieces;
    return true;
}
