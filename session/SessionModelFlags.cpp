/*
 * Keeps each side's "Translation required" and "Complete" flags, stored in the project's admin
 * keys PROJECT/TRANSLATEFLAGS and COMPLETEFLAGS as ";"-separated keys built by FlagKey. Loading
 * matches the side's present nodes by case-folded key. Saving keeps stored keys that no present
 * node shows and replaces the rest with the nodes' current flags. SetTranslateFlag only changes
 * nodes and marks the store modified; the flags reach the project when InternalSave calls
 * SaveTranslateFlags.
 */
#include "session/SessionModel.h"

#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

#include <QMap>
#include <QSet>

namespace {

const QString kGroup = QStringLiteral("PROJECT");
const QString kTranslateFlags = QStringLiteral("TRANSLATEFLAGS");
const QString kCompleteFlags = QStringLiteral("COMPLETEFLAGS");

// The keys of a stored value by their case-folded form, each spelled as stored.
QMap<QString, QString> StoredKeys(const TQZProjectDescriptor& AProject, const QString& AName)
{
    QMap<QString, QString> keys;
    // SkipEmptyParts drops the empty piece after the trailing ";". Keys that differ only in letter
    // case collapse to the one spelled last.
    for (const QString& key : AProject.GetAdminKey(kGroup, AName, QString()).split(u';', Qt::SkipEmptyParts))
        keys.insert(key.toCaseFolded(), key);
    return keys;
}

// Sorted without regard to letter case, each key once and followed by ";".
QString FlagsValue(const QMap<QString, QString>& AKeys)
{
    QString value;
    // QMap iterates by the case-folded key, so the stored keys "b" and "A" come out as "A;b;".
    for (const QString& key : AKeys)
        value += key + u';';
    return value;
}

} // namespace

QString TSessionModel::FlagKey(const TTreeData& AData)
{
    return NodeTypeKeys[AData.NodeType] + u':' + AData.ID;
}

void TSessionModel::LoadTranslateFlags(int ASide)
{
    const TQZDataAbstractionLayer* store = GetDAL(ASide);
    if (!store)
        return;
    const QMap<QString, QString> translate = StoredKeys(store->Project(), kTranslateFlags);
    const QMap<QString, QString> complete = StoredKeys(store->Project(), kCompleteFlags);
    // Without stored flags no key can match, and building the keys is what costs.
    const bool anyStored = !translate.isEmpty() || !complete.isEmpty();
    for (TCompareNode* node = FTree.First(); node; node = FTree.Next(node)) {
        TTreeData& data = node->Data;
        if (!data.Present(ASide))
            continue;
        // With nothing stored, an empty key is looked up instead, which matches neither empty map.
        const QString key = anyStored ? FlagKey(data).toCaseFolded() : QString();
        data.Translate[ASide] = translate.contains(key);
        // Complete is read only when Translate is off; a key in both lists sets Translate alone.
        if (!data.Translate[ASide])
            data.Complete[ASide] = complete.contains(key);
    }
}

// Stored keys that name no entry of the side are kept as they are: the session can neither
// show nor change them, and a save must not drop what the project holds.
void TSessionModel::SaveTranslateFlags(int ASide)
{
    TQZDataAbstractionLayer* store = GetDAL(ASide);
    if (!store)
        return;
    TQZProjectDescriptor& project = store->Project();
    QMap<QString, QString> translate = StoredKeys(project, kTranslateFlags);
    QMap<QString, QString> complete = StoredKeys(project, kCompleteFlags);
    QSet<QString> shown;
    for (TCompareNode* node = FTree.First(); node; node = FTree.Next(node)) {
        if (node->Data.Present(ASide))
            shown.insert(FlagKey(node->Data).toCaseFolded());
    }
    // Keys of present nodes are dropped so that the nodes' current flags replace them; a node
    // whose flags were cleared thereby leaves the list.
    for (QMap<QString, QString>* keys : {&translate, &complete}) {
        for (auto key = keys->begin(); key != keys->end();)
            key = shown.contains(key.key()) ? keys->erase(key) : std::next(key);
    }
    for (TCompareNode* node = FTree.First(); node; node = FTree.Next(node)) {
        const TTreeData& data = node->Data;
        if (!data.Present(ASide) || !(data.Translate[ASide] || data.Complete[ASide]))
            continue;
        const QString key = FlagKey(data);
        (data.Translate[ASide] ? translate : complete).insert(key.toCaseFolded(), key);
    }
    project.SetAdminKey(kGroup, kTranslateFlags, FlagsValue(translate));
    project.SetAdminKey(kGroup, kCompleteFlags, FlagsValue(complete));
}

bool TSessionModel::SetTranslateFlag(bool ATypeTranslate, bool AValue, int ASide, TNodeTypes ASections,
                                     TCompareNode* ANode, bool AIgnoreDataInfo)
{
    // Views are held off while the nodes change; the earlier state comes back afterwards.
    const bool wasUpdating = FIsUpdating;
    FIsUpdating = true;
    bool changed = false;
    for (TCompareNode* node = ANode ? ANode : FTree.First(); node;
         node = ANode ? nullptr : FTree.Next(node)) {
        TTreeData& data = node->Data;
        if (!IsAllNodeTypes(ASections) && !ASections.Contains(data.NodeType))
            continue;
        // AIgnoreDataInfo lets nodes that are absent on the side be flagged as well.
        if (!IsFlaggable(data.NodeType) || !(data.Present(ASide) || AIgnoreDataInfo))
            continue;
        bool& chosen = ATypeTranslate ? data.Translate[ASide] : data.Complete[ASide];
        if (chosen == AValue)
            continue;
        chosen = AValue;
        (ATypeTranslate ? data.Complete[ASide] : data.Translate[ASide]) = false;
        changed = true;
    }
    FIsUpdating = wasUpdating;
    if (changed) {
        // Marking the store modified makes Modified report it, so a save writes the flags.
        if (TQZDataAbstractionLayer* store = GetDAL(ASide))
            store->ProjectModify(true);
    }
    return changed;
}
