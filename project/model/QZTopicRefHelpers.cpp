/*
 * Helpers for table-of-contents nodes: finding a child by ID, thin wrappers over ID arrays,
 * diffing two comma-separated ID lists, swapping one node for another in place, mapping a node's
 * modification mode to a state number, ordering by caption and writing a caption as XML.
 * GetIDListChanges parses both lists through SortedIDs and walks them side by side. Both
 * WriteCaptionXml overloads end in the exporter overload.
 */
#include "project/model/QZTopicRefHelpers.h"

#include "core/QZCaption.h"
#include "project/model/QZTopicRef.h"
#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

#include <algorithm>

namespace {

// Entries that are no number count as 0, as the comma lists always have.
std::vector<qint64> SortedIDs(const QByteArray& AText)
{
    std::vector<qint64> ids;
    if (AText.trimmed().isEmpty())
        return ids;
    for (const QByteArray& entry : AText.split(','))
        ids.push_back(entry.trimmed().toLongLong());
    // Sorting lets GetIDListChanges diff the lists in one merged walk instead of searching one
    // inside the other.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Only ANode's direct children are searched; the first child with that ID wins, and null comes
// back when none has it.
TQZTopicRef* FindChildByID(const TQZTopicRef* ANode, qint64 AID)
{
    for (int index = 0; index < ANode->Count(); ++index) {
        if (ANode->GetItem(index)->ID() == AID)
            return ANode->GetItem(index);
    }
    return nullptr;
}

void AppendInt64(TQZInt64Array& AArray, qint64 AID)
{
    AArray.append(AID);
}

void AppendInt64Array(TQZInt64Array& AArray, const TQZInt64Array& AItems)
{
    AArray.append(AItems);
}

bool Int64ArrayContains(const TQZInt64Array& AArray, qint64 AID)
{
    return AArray.contains(AID);
}

void GetIDListChanges(const QByteArray& AOldIDs, const QByteArray& ANewIDs,
                      TQZTopicRefChangeResults& AResults)
{
    AResults.AddedIDs.clear();
    AResults.RemovedIDs.clear();
    const std::vector<qint64> oldIDs = SortedIDs(AOldIDs);
    const std::vector<qint64> newIDs = SortedIDs(ANewIDs);
    // Equal lists return with both result arrays empty, as they were cleared above.
    if (oldIDs == newIDs)
        return;
    size_t oldIndex = 0;
    size_t newIndex = 0;
    // Lists are treated as multisets: old "3,1,2" and new "2,4" sort to [1,2,3] and [2,4], giving
    // Removed [1,3] and Added [4]; old "1,1" against new "1" removes one 1.
    while (oldIndex < oldIDs.size() && newIndex < newIDs.size()) {
        if (oldIDs[oldIndex] < newIDs[newIndex]) {
            AResults.RemovedIDs.append(oldIDs[oldIndex++]);
        } else if (newIDs[newIndex] < oldIDs[oldIndex]) {
            AResults.AddedIDs.append(newIDs[newIndex++]);
        } else {
            ++oldIndex;
            ++newIndex;
        }
    }
    for (; oldIndex < oldIDs.size(); ++oldIndex)
        AResults.RemovedIDs.append(oldIDs[oldIndex]);
    for (; newIndex < newIDs.size(); ++newIndex)
        AResults.AddedIDs.append(newIDs[newIndex]);
}

void ReplaceTopicRef(TQZTopicRef* AOld, TQZTopicRef* ANew)
{
    // old keeps the extracted node alive until the function returns, so AOld can still be read for
    // its data and children below.
    std::unique_ptr<TQZTopicRef> old;
    if (TQZTopicRef* parent = AOld->OwnedBy()) {
        const int index = AOld->Index();
        old = parent->Extract(AOld);
        parent->Insert(index, std::unique_ptr<TQZTopicRef>(ANew));
    }
    ANew->AssignData(*AOld, false);
    // Always taking item 0 keeps the children in order, because each Extract shifts the remaining
    // ones up.
    while (AOld->Count() > 0)
        ANew->Add(AOld->Extract(AOld->GetItem(0)));
}

// Null and unmodified nodes map to 0, user edits to 1, and moved and added nodes both to 3.
int TopicRefModificationToState(const TQZTopicRef* ANode)
{
    if (!ANode)
        return 0;
    switch (ANode->TempModificationMode()) {
    case qzmmUnmodified:
        return 0;
    case qzmmUser:
        return 1;
    case qzmmMoved:
    case qzmmAdded:
        return 3;
    }
    return 0;
}

int CompareTopicRefCaptions(const TQZTopicRef& A, const TQZTopicRef& B)
{
    const int comparison =
        QString::localeAwareCompare(A.Caption().Value().toCaseFolded(), B.Caption().Value().toCaseFolded());
    // localeAwareCompare may return any magnitude, so the result is clamped to -1, 0 or 1.
    return comparison < 0 ? -1 : (comparison > 0 ? 1 : 0);
}

void WriteCaptionXml(const TQZCaption& ACaption, TQZXmlExporter& AWriter)
{
    // An empty caption writes no caption element at all.
    if (ACaption.Value().isEmpty())
        return;
    const QString translate = ACaption.Translate() ? QStringLiteral("true") : QStringLiteral("false");
    AWriter.AddHtmlTag(xe::Caption, {MakeAttribute(xa::Translate, translate)}, true, ACaption.Value());
}

void WriteCaptionXml(const TQZCaption& ACaption, TQZXMLSource& ASource)
{
    // Nothing is written when the source has no writer.
    if (TQZXmlExporter* writer = ASource.XMLWriter())
        WriteCaptionXml(ACaption, *writer);
}
