#pragma once

#include "project/styles/QZStyleClass.h"
#include "project/styles/QZStyleImport.h"
#include "project/xml/QZCustomCollection.h"

#include <QString>

namespace delphi {
class TStrings;
}

// The style classes of one collection (paragraph and text, table or picture
// classes); names are unique ignoring letter case.
class TQZStyleClassCollection : public TQZCustomCollection
{
public:
    TQZStyleClassCollection();
    QString ClassName() const override { return QStringLiteral("TQZStyleClassCollection"); }
    // Also copies Locked and AllowStyleAdd.
    void Assign(const delphi::TPersistent& Source) override;
    void ClearChangedFlags() override;
    TQZCustomCollectionItem* AddEx(const TQZCustomCollectionItem& Sample) override;

    TQZStyleClassItem* GetItem(int Index) const { return ItemsAs<TQZStyleClassItem>(Index); }
    TQZStyleClassItem* operator[](int Index) const { return GetItem(Index); }
    void SetItem(int Index, const TQZStyleClassItem& Value);
    TQZStyleClassItem* Insert(int Index);

    // The class of that name, created with the collection's source when missing.
    TQZStyleClassItem* Add(const QString& AName);
    int FindItemIndex(const QString& AName) const;
    TQZStyleClassItem* FindItem(const QString& AName) const;
    TQZStyleClassItem* FindItemID(int ID) const { return FindItemIDAs<TQZStyleClassItem>(ID); }
    void RemoveItem(const QString& AName);

    void GetStyleNames(delphi::TStrings& AList) const;
    // Name and class of every class whose parent class is AParentName.
    void GetStylesOfParent(const QString& AParentName, delphi::TStrings& AList) const;
    int GetStylesOfParentCount(const QString& AParentName) const;
    // Appends every class not listed yet with its style template as object; with
    // ACopyObjects a clone of it, which only a TQZStyleTemplateList may take (it owns them).
    void FillStyleListW(delphi::TStrings& AList, bool ACopyObjects);
    void FillStyleList(delphi::TStrings& AList, bool ACopyObjects) { FillStyleListW(AList, ACopyObjects); }
    void RebuildStyleTemplates();
    void FillXmlNode(TQZXMLSource* ACurrentXMLSource);

    bool Locked() const { return FLocked; }
    void SetLocked(bool Value);
    bool AllowStyleAdd() const { return FAllowStyleAdd; }
    void SetAllowStyleAdd(bool Value) { FAllowStyleAdd = Value; }
    bool ReadOnly() const { return FReadOnly; }
    // Handed down to every class; not a change of the project.
    void SetReadOnly(bool Value);

    // Repository merge.
    void UpdateStyles(const TQZStyleClassCollection& ASource, bool DoOverwrite);
    void UnbindStyles();
    bool CheckRemovedStyles(const TQZStyleClassCollection* ASource, delphi::TStrings* AList,
                            bool DoClearList);
    enum TChangedMode
    {
        cmNone,
        cmRemoved
    };
    TChangedMode PerformActions(const delphi::TStrings& AActions, bool ResetRemainingtyles);
    void RemoveUnusedStyles();

    // Import of a document's style templates. A template whose class is protected
    // and differs goes to the first fitting class "Name-1", "Name-2", ... and takes its name.
    void ApplyFromRVStyleTemplates(TQZRVDocumentStyleTemplates& ATemplates, bool OverwriteExisting,
                                   bool IsLinkedToRepository, bool AllWriteProtect);
    // Lists the classes that differ from their template; true when any does.
    bool TestApplyFromRVStyleTemplates(const TQZRVDocumentStyleTemplates& ATemplates,
                                       delphi::TStrings* AModifications);

    // Adds the standard classes that are missing.
    void CreateDefaultStyles(TQZStyleClassCollection* ATableStyles, TQZStyleClassCollection* AImageStyles);
    // Makes sure a paragraph/text class of that name has that parent; its screen
    // and print paragraph and text sets go.
    void CreateStyleTemplate(const QString& AName, const QString& AParentName);

private:
    void CheckReadOnly() const;
    void ImportIntoNewClass(const QString& AName, const TQZRVDocumentStyleTemplate& ATemplate);
    QString ImportUnderOtherName(const QString& AName, const TQZRVDocumentStyleTemplate& ATemplate,
                                 bool AllWriteProtect);

    bool FLocked = false;
    bool FAllowStyleAdd = false;
    bool FReadOnly = false;
};
