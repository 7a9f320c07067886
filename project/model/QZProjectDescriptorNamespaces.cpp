/*
 * Manages the namespace items that link this project to child projects. Items can be found by
 * internal name, by stored file reference or by bare file title, searching this project and the
 * projects that are open under it. New or replaced items get a reference relative to the project
 * file and a name that no existing namespace uses.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/QZStrUtils.h"
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonText.h"
#include "project/model/IQZProjectStore.h"

namespace {

// The file name without folder and without its extension.
QString FileTitle(const QString& APath)
{
    const QString name = ExtractFileNameEx(APath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Example: "child/Guide.v2.xml" gives "Guide.v2". Only the last dot counts, and a name without
    // a dot is kept whole.
    return dot < 0 ? name : name.left(dot);
}

bool Matches(const TQZNamespaceItem& AItem, const QString& AName, TQZNamespaceFindMethod AFindMethod)
{
    switch (AFindMethod) {
    case qznfInternalName:
        return IsSameText(AItem.Name(), AName);
    case qznfFileName:
        // Only the searched name has its backslashes turned into slashes; the stored reference is
        // compared as it is.
        return IsSameText(AItem.HRef(), BackslashesToSlashes(AName));
    case qznfFuzzyFileName:
        // Fuzzy matching ignores folder and extension, so "a/Guide.xml" matches "b/Guide.qzp".
        return IsSameText(FileTitle(AItem.HRef()), FileTitle(AName));
    }
    return false;
}

} // namespace

std::vector<TQZProjectDescriptor*> TQZProjectDescriptor::OpenChildProjects() const
{
    std::vector<TQZProjectDescriptor*> children;
    // Namespaces whose project is not open are skipped.
    for (int i = 0; i < FNamespaces->Count(); ++i) {
        if (TQZProjectDescriptor* child = FNamespaces->GetItem(i)->OpenedProject())
            children.push_back(child);
    }
    return children;
}

TQZNamespaceItem* TQZProjectDescriptor::VFindNamespace(const QString& AName,
                                                       TQZNamespaceFindMethod AFindMethod)
{
    for (int i = 0; i < FNamespaces->Count(); ++i) {
        TQZNamespaceItem* item = FNamespaces->GetItem(i);
        if (Matches(*item, AName, AFindMethod))
            return item;
        // Depth first: a match inside the first item's open child is found before a later sibling
        // of this list is tested.
        TQZProjectDescriptor* child = item->OpenedProject();
        if (TQZNamespaceItem* found = child ? child->VFindNamespace(AName, AFindMethod) : nullptr)
            return found;
    }
    return nullptr;
}

TQZNamespaceItem* TQZProjectDescriptor::VFindNamespaceRecursive(const QString& AName,
                                                                TQZNamespaceFindMethod AFindMethod)
{
    if (TQZNamespaceItem* found = VFindNamespace(AName, AFindMethod))
        return found;
    // Afterwards each open child is searched again with this same recursive method.
    for (TQZProjectDescriptor* child : OpenChildProjects()) {
        if (TQZNamespaceItem* found = child->VFindNamespaceRecursive(AName, AFindMethod))
            return found;
    }
    return nullptr;
}

// The file as the project refers to it: relative to the project file where it can be.
QString TQZProjectDescriptor::NamespaceReference(const QString& AFullFileName) const
{
    // The file is first made absolute against FHelpName and then made relative to it again, so
    // relative and absolute inputs give the same reference.
    return MakeRelativePath(FHelpName, ExpandRelativePath(FHelpName, AFullFileName));
}

// The file's base name, numbered from 2 on while a child of that name exists.
QString TQZProjectDescriptor::FreeNamespaceName(const QString& AFullFileName)
{
    const QString base = FileTitle(AFullFileName);
    QString name = base;
    // Example: with "Guide" and "Guide2" already used, the loop tries "Guide3" and returns it.
    for (int number = 2; VNamespaceIncluded(name, qznfInternalName); ++number)
        name = base + QString::number(number);
    return name;
}

TQZNamespaceItem* TQZProjectDescriptor::AddNamespaceItem(const QString& AFullFileName)
{
    const QString reference = NamespaceReference(AFullFileName);
    // The name is chosen before the item is added, so it cannot clash with the new item itself.
    TQZNamespaceItem* item = FNamespaces->Add(FreeNamespaceName(AFullFileName));
    item->SetHRef(BackslashesToSlashes(reference));
    return item;
}

TQZNamespaceItem* TQZProjectDescriptor::AddNamespace(const QString& FullFileName)
{
    // A file already referenced here or in an open child is reused instead of being added twice.
    if (TQZNamespaceItem* found = VFindNamespace(NamespaceReference(FullFileName), qznfFileName))
        return found;
    return AddNamespaceItem(FullFileName);
}

TQZNamespaceItem* TQZProjectDescriptor::ModifyNamespace(TQZNamespaceItem* AItem, const QString& FullFileName)
{
    if (AItem) {
        const IQZProjectStore* opened = AItem->OpenedDAL();
        // Pointing the item at the project it already has open leaves it unchanged and unmarked.
        if (opened && IsSameText(opened->ProjectName(), FullFileName))
            return AItem;
        // The old item is removed before the new one is named, so its name is free again for
        // FreeNamespaceName.
        FNamespaces->RemoveItem(AItem->Name());
    }
    TQZNamespaceItem* item = AddNamespaceItem(FullFileName);
    item->Initialize();
    item->SetChanged(true);
    return item;
}
