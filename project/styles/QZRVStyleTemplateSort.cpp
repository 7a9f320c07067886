/*
 * Sorts on a scratch copy of the list. It first links each template to its parent by name. For a
 * hierarchy sort it then replaces each entry's text with its ancestor path, sorts without case,
 * and afterwards restores the plain names while setting the sibling flags. Each object moves with
 * its string through Assign, Put and Sort.
 */
#include "project/styles/QZRVStyleTemplate.h"

#include "core/BRKAnsiStrings.h"

#include <QSet>
#include <vector>

namespace {

TQZRVStyleTemplate* TemplateAt(const delphi::TStrings& AList, int Index)
{
    return static_cast<TQZRVStyleTemplate*>(AList.Objects(Index));
}

void LinkParents(const delphi::TStrings& AList)
{
    for (int i = 0; i < AList.Count(); ++i) {
        TQZRVStyleTemplate* styleTemplate = TemplateAt(AList, i);
        if (!styleTemplate)
            continue;
        const QString parentName = styleTemplate->GetValue(TQZRVStyleTemplate::piParentName);
        const int parentIndex = parentName.isEmpty() ? -1 : AList.IndexOf(parentName);
        // A parent name with no entry leaves the template's existing parent link untouched.
        if (parentIndex < 0)
            continue;
        styleTemplate->SetParent(TemplateAt(AList, parentIndex));
        if (!styleTemplate->CheckStyleParent())
            styleTemplate->SetParent(nullptr);
    }
}

// The ancestors, nearest first; a cycle ends the walk.
std::vector<const TQZRVStyleTemplate*> Ancestors(const TQZRVStyleTemplate& AStyleTemplate)
{
    std::vector<const TQZRVStyleTemplate*> ancestors;
    // Seeding with the template itself stops a chain that leads back to it.
    QSet<const TQZRVStyleTemplate*> visited{&AStyleTemplate};
    for (const TQZRVStyleTemplate* parent = AStyleTemplate.Parent(); parent && !visited.contains(parent);
         parent = parent->Parent()) {
        visited.insert(parent);
        ancestors.push_back(parent);
    }
    return ancestors;
}

// "Root<TAB>Child<TAB>Name" sorts every template right behind its parent.
void PutHierarchyKeys(delphi::TStrings& AList)
{
    for (int i = 0; i < AList.Count(); ++i) {
        TQZRVStyleTemplate* styleTemplate = TemplateAt(AList, i);
        if (!styleTemplate)
            continue;
        const auto ancestors = Ancestors(*styleTemplate);
        // The level is the ancestor count, so a root has level 0.
        styleTemplate->SetLevel(int(ancestors.size()));
        QString key;
        // Example: "Body" under "Base" under the root "Doc" gets the key "Doc\tBase\tBody"; the
        // tab sorts below printable characters, so a parent's key precedes its children's.
        for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
            key += (*ancestor)->Name() + QLatin1Char('\t');
        AList.Put(i, key + styleTemplate->Name());
    }
}

bool FollowedBySibling(const delphi::TStrings& AList, int Index, int ALevel)
{
    for (int next = Index + 1; next < AList.Count(); ++next) {
        const TQZRVStyleTemplate* following = TemplateAt(AList, next);
        if (!following)
            continue;
        // A shallower level means the subtree of Index's parent has ended.
        if (following->Level() < ALevel)
            return false;
        if (following->Level() == ALevel)
            return true;
    }
    return false;
}

void PutNamesAndSiblings(delphi::TStrings& AList)
{
    for (int i = 0; i < AList.Count(); ++i) {
        TQZRVStyleTemplate* styleTemplate = TemplateAt(AList, i);
        if (!styleTemplate)
            continue;
        // Plain names go back in place; the sibling check reads only levels, so the key text no
        // longer matters.
        AList.Put(i, styleTemplate->Name());
        styleTemplate->SetHasNextSibling(FollowedBySibling(AList, i, styleTemplate->Level()));
    }
}

} // namespace

void SortStyleTemplateList(delphi::TStrings& AList, bool ByHierarchy)
{
    TQZStringList work;
    work.Assign(AList);
    LinkParents(work);
    if (ByHierarchy)
        PutHierarchyKeys(work);
    work.SetCaseSensitive(false);
    work.Sort();
    if (ByHierarchy)
        PutNamesAndSiblings(work);
    AList.Assign(work);
}

void SortStyleTemplateList(TAnsiStrings& AList, bool ByHierarchy)
{
    TQZStringList work;
    AssignStrings(AList, work);
    SortStyleTemplateList(work, ByHierarchy);
    // The list is emptied before the sorted entries are copied back.
    AList.Clear();
    AssignStrings(work, AList);
}
