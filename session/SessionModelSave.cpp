/*
 * Writes an edited value from the comparison tree back into one side's project store and mirrors
 * it into the node's per-side slots. DoSaveGenericSide dispatches on node type. Search-path edits
 * rebuild the whole path from the edited node's siblings, and custom-build edits rewrite the whole
 * build collection. Nodes it handles get this side flagged as modified.
 */
#include "session/SessionModel.h"

#include "core/QZCaption.h"
#include "core/QZFileInterfaces.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/uQZCommonFiles.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZSearchPath.h"
#include "project/model/QZTextVariables.h"
#include "project/model/QZTopicRef.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZStyleClass.h"
#include "project/styles/QZStyleSet.h"
#include "project/xml/QZXMLSource.h"

namespace {

const QString kSavedCustomBuilds = QStringLiteral("project.custombuilds");

void SaveStyle(TQZStyleClassItem& AStyle, const QStringList& AValues)
{
    if (AStyle.ReadOnly())
        return;
    // The new sets reuse the CSS type of the first style set; a style with no sets gets a
    // default-constructed type.
    const TQZStyleSetItem* first = AStyle.StyleSetCount() > 0 ? AStyle.StyleSets(0) : nullptr;
    const TQZStyleSetCSSType type = first ? first->CSSType() : TQZStyleSetCSSType();
    const QString media[] = {QStringLiteral("screen"), QStringLiteral("print")};
    // Values go to media in order: the first to "screen" and the second to "print". Further values
    // are ignored, and a single value replaces only the screen set.
    for (int index = 0; index < std::min<int>(int(AValues.size()), 2); ++index) {
        AStyle.RemoveStyleSet(media[index], type);
        AStyle.AddStyleSet(media[index], AValues[index], type);
    }
}

void SaveBuild(TQZDataAbstractionLayer& AStore, const QString& AName, const QString& AValue)
{
    delphi::TStringList builds;
    // The builds are name=value lines. The edited one is set in the list, and then the collection
    // property is cleared and refilled from every line.
    builds.SetText(AStore.Project().GetCustomBuilds());
    builds.SetValues(AName, AValue);
    IQZPropertyItem* property = AStore.ProjectProperty(kSavedCustomBuilds, true, qzdkCollection);
    property->Clear();
    for (int index = 0; index < builds.Count(); ++index)
        AStore.ProjectSetPropertyStringEx(kSavedCustomBuilds, builds.Names(index),
                                          builds.ValueFromIndex(index));
    property->SetChangedFlag(true, true);
}

} // namespace

void TSessionModel::DoSaveGenericSide(TCompareNode* ANode, int ASide, const QStringList& AValues)
{
    TQZDataAbstractionLayer* store = GetDAL(ASide);
    // A null node, a side without a store or empty AValues changes nothing.
    if (!ANode || !store || AValues.isEmpty())
        return;
    TTreeData& data = ANode->Data;
    const auto side = size_t(ASide);
    const QString& value = AValues.front();
    switch (data.NodeType) {
    case ntTocItem: {
        TQZTopicRef* item = data.DataInfoAs<TQZTopicRef>(ASide);
        // This early return, like the one for variables, skips the modified flag at the end.
        if (!item)
            return;
        item->Caption().SetValue(value);
        item->SetModified(delphi::Now());
        if (TQZXMLSource* source = item->XMLSource())
            source->SetModified(true);
        data.FileTime[side] = item->Modified();
        data.Caption[side] = value;
        data.Datastring[side] = value;
        break;
    }
    case ntStyleItem:
        if (TQZStyleClassItem* style = data.DataInfoAs<TQZStyleClassItem>(ASide))
            SaveStyle(*style, AValues);
        break;
    case ntBuildItem:
        SaveBuild(*store, data.ID, value);
        data.Caption[side] = Assignment(data.ID, value);
        data.Datastring[side] = value;
        break;
    case ntPathItem:
        // Set before the rebuild, because the rebuild reads this slot from every sibling.
        data.Datastring[side] = value;
        SaveSearchPathEntries(ANode, ASide);
        break;
    case ntVariableItem: {
        TQZVariableItem* variable = data.DataInfoAs<TQZVariableItem>(ASide);
        if (!variable)
            return;
        variable->SetValue(value);
        data.Caption[side] = Assignment(variable->Name(), variable->Value());
        data.Datastring[side] = variable->Value();
        break;
    }
    case ntStringItem: {
        // The ID is "GROUP.NAME" as LoadStrings builds it, so "PDF.TITLE" gives group "PDF" and
        // name "TITLE". Without a dot the whole ID is the group and the name is empty.
        const int dot = data.ID.indexOf(u'.');
        const QString group = dot < 0 ? data.ID : data.ID.left(dot);
        const QString name = dot < 0 ? QString() : data.ID.mid(dot + 1, 255).trimmed();
        store->Project().SetAdminKey(group, name, value);
        data.Caption[side] = Assignment(data.ID, value);
        data.Datastring[side] = value;
        break;
    }
    default:
        return;
    }
    // Only handled types reach this line; the default case and a missing item return first.
    data.Modified[side] = true;
}

void TSessionModel::SaveSearchPathEntries(TCompareNode* ANode, int ASide)
{
    TQZDataAbstractionLayer* store = GetDAL(ASide);
    if (!ANode || !ANode->Parent() || !store)
        return;
    TQZProjectDescriptor& project = store->Project();
    const QString projectFile = project.ProjectFileName();
    TQZStringList& searchPath = project.SearchPath();
    searchPath.Clear();
    const TCompareNode* parent = ANode->Parent();
    for (int index = 0; index < parent->ChildCount(); ++index) {
        // Each sibling's slot on this side becomes one entry, in child order, and empty slots are
        // skipped.
        const QString& folder = parent->Child(index)->Data.Datastring[size_t(ASide)];
        // Appending "dummy" makes the folder a file's location, so ExtractFilePathEx yields the
        // expanded folder itself.
        if (!folder.isEmpty())
            searchPath.Add(
                ExtractFilePathEx(ExpandRelativePath(projectFile, folder + QStringLiteral("dummy"))));
    }
    // The admin key stores the path relative to the project file.
    project.SetAdminKey(QStringLiteral("PROJECT"), QStringLiteral("SEARCHPATH"),
                        SearchPathRelativeTo(searchPath, projectFile));
}
