#pragma once

#include "core/QZSystemRecords.h"
#include "core/delphi/Exceptions.h"
#include "project/xml/QZNamedCollection.h"

#include <QString>

enum TQZBuildEventKind
{
    qzekBuildBefore,
    qzekBuildAfter
};

// Whose build events a collection holds: the project's or an export action's.
enum TQZBuildEventOwner
{
    qzeoConfig,
    qzeoTask
};

// A command that cannot name a file or folder.
class EQZArgumentError : public EQZException
{
public:
    using EQZException::EQZException;
};

// An outside command that the export runs before or after its output; kept, never run here.
class TQZBuildEventItem : public TQZCustomCollectionItem
{
public:
    QString ClassName() const override { return QStringLiteral("TQZBuildEventItem"); }
    void Assign(const delphi::TPersistent& Source) override;
    QString GetSortKey() const override { return FName; }

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    TQZBuildEventKind EventKind() const { return FEventKind; }
    void SetEventKind(TQZBuildEventKind Value);
    const QString& Command() const { return FCommand; }
    void SetCommand(const QString& Value);
    const QString& HomeDirectory() const { return FHomeDirectory; }
    void SetHomeDirectory(const QString& Value);
    const QString& Parameters() const { return FParameters; }
    void SetParameters(const QString& Value);

    // Fills the record for an export run; without a home directory the command's folder
    // is taken, and an empty command or one with characters no file name may hold
    // raises EQZArgumentError. ParametersEvaluated stays as it was.
    void ApplyTo(TQZBuildEvent& AItem) const;

    // Writes the element of the owner's kind into the item's source, else ACurSource.
    void FillXmlNode(TQZXMLSource* ACurSource, TQZBuildEventOwner AOwner);

private:
    QString FName;
    TQZBuildEventKind FEventKind = qzekBuildAfter;
    QString FParameters;
    QString FCommand;
    QString FHomeDirectory;
};

// The build events of a project ("build-events") or of an export action
// ("task-build-events"); names are unique without regard to case.
class TQZBuildEventCollection
    : public TQZNamedCollection<TQZBuildEventItem, &TQZBuildEventItem::Name, &TQZBuildEventItem::SetName>
{
public:
    explicit TQZBuildEventCollection(TQZBuildEventOwner AOwner = qzeoConfig) : FBuildEventOwner(AOwner) {}
    QString ClassName() const override { return QStringLiteral("TQZBuildEventCollection"); }
    void Assign(const delphi::TPersistent& Source) override;

    TQZBuildEventOwner BuildEventOwner() const { return FBuildEventOwner; }
    void SetBuildEventOwner(TQZBuildEventOwner Value) { FBuildEventOwner = Value; }

    void FillXmlNode(TQZXMLSource* ACurSource);

private:
    TQZBuildEventOwner FBuildEventOwner;
};
