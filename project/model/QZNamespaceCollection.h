#pragma once

#include "core/QZSystemEnums.h"
#include "project/xml/QZNamedCollection.h"

#include <QString>
#include <memory>

class IQZProjectStore;
class TQZNamespaceCollection;
class TQZProjectDescriptor;

// How a merged child project is looked for: by its name in the master, by its
// reference, or by the file title of its reference.
enum TQZNamespaceFindMethod
{
    qznfInternalName,
    qznfFileName,
    qznfFuzzyFileName
};

// One merged child project: its name in the master, the reference to its
// project file and the build it is merged under. Its store opens on first use
// and is closed with the item.
class TQZNamespaceItem : public TQZCustomCollectionItem
{
public:
    TQZNamespaceItem();
    ~TQZNamespaceItem() override;
    QString ClassName() const override { return QStringLiteral("TQZNamespaceItem"); }
    void Assign(const delphi::TPersistent& Source) override;
    QString GetSortKey() const override { return FName; }

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    const QString& HRef() const { return FHRef; }
    void SetHRef(const QString& Value);
    const QString& Build() const { return FBuild; }
    void SetBuild(const QString& Value);
    // Why the child did not open; empty after it opened.
    const QString& LastError() const { return FLastError; }

    // The child's store, opened on first use; null when it cannot be opened.
    IQZProjectStore* DAL();
    // The child's store only when it is open already.
    IQZProjectStore* OpenedDAL() const { return FDAL.get(); }
    // The child's project when its store is open.
    TQZProjectDescriptor* OpenedProject() const;
    TQZResultCode Initialize();

    void FillXmlNode(TQZXMLSource* ACurSource);

private:
    TQZNamespaceCollection* Namespaces() const;
    void ReportCircularReference(IQZProjectStore& AMaster);
    TQZProjectOpenFlags ChildOpenFlags(IQZProjectStore& AMaster) const;
    QString HRefToWrite() const;

    QString FName;
    QString FHRef;
    QString FBuild;
    QString FLastError;
    std::unique_ptr<IQZProjectStore> FDAL;
};

// The "namespaces" element of a project: its merged child projects, names
// unique without regard to letter case.
class TQZNamespaceCollection
    : public TQZNamedCollection<TQZNamespaceItem, &TQZNamespaceItem::Name, &TQZNamespaceItem::SetName>
{
public:
    // AProject is the master whose store opens the children; may be null.
    explicit TQZNamespaceCollection(TQZProjectDescriptor* AProject) : FProject(AProject) {}
    QString ClassName() const override { return QStringLiteral("TQZNamespaceCollection"); }

    TQZProjectDescriptor* Project() const { return FProject; }
    // The master's folder, and the folder of the file the project XML goes to when that differs.
    const QString& ProjectPath() const { return FProjectPath; }
    void SetProjectPath(const QString& Value) { FProjectPath = Value; }
    const QString& NewProjectPath() const { return FNewProjectPath; }
    void SetNewProjectPath(const QString& Value) { FNewProjectPath = Value; }

    void FillXmlNode(TQZXMLSource* ACurSource);

private:
    TQZProjectDescriptor* FProject;
    QString FProjectPath;
    QString FNewProjectPath;
};
