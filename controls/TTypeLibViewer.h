#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <memory>
#include <vector>

struct QMetaObject;

enum TTypeKind
{
    tkEnum,
    tkRecord,
    tkModule,
    tkInterface,
    tkDispatch,
    tkCoClass,
    tkAlias,
    tkUnion,
};

enum TTypeFlag
{
    tfDefault = 1,
    tfSource = 2,
    tfRestricted = 4,
};

enum TInvokeKind
{
    ikFunction = 1,
    ikPropertyGetter = 2,
    ikPropertySetter = 4,
    ikPropertySetterRef = 8,
};

// A parameter or return type by its variant type code.
class TParameter
{
public:
    TParameter(int AType, const QString& AName) : FType(AType), FName(AName) {}

    int ParamType() const { return FType; }
    QString Name() const { return FName; }
    // "Integer", "OLE string", ...; "Unknown (<code>)" for a code without a name.
    QString TypeAsString() const;

private:
    int FType;
    QString FName;
};

class TFunction
{
public:
    TFunction(const QString& AName, int AMemberID, TInvokeKind AInvokeKind, int AReturnType);

    QString Name() const { return FName; }
    int MemberID() const { return FMemberID; }
    TInvokeKind InvokeKind() const { return FInvokeKind; }
    const TParameter& ReturnType() const { return FReturnType; }
    int ParameterCount() const { return int(FParameters.size()); }
    const TParameter& Parameter(int Index) const { return *FParameters[Index]; }
    void AddParameter(int AType, const QString& AName);

private:
    QString FName;
    int FMemberID;
    TInvokeKind FInvokeKind;
    TParameter FReturnType;
    std::vector<std::unique_ptr<TParameter>> FParameters;
};

class TTypeInformation
{
public:
    TTypeInformation(const QString& AName, TTypeKind AKind, const QUuid& AGUID, int ATypeFlags = 0);

    QString Name() const { return FName; }
    QString DocString() const { return FDocString; }
    TTypeKind TypeKind() const { return FTypeKind; }
    QUuid GUID() const { return FGUID; }
    int TypeFlags() const { return FTypeFlags; }
    // "Enum", "Record", ... "Union", or "Unknown".
    QString TypeKindString() const;

    int FunctionCount() const { return int(FFuncList.size()); }
    const TFunction& GetFunction(int Index) const { return *FFuncList[Index]; }
    TFunction& AddFunction(std::unique_ptr<TFunction> AFunction);
    int ImplementedInterfacesCount() const { return int(FIntfList.size()); }
    const TTypeInformation& ImplementedInterface(int Index) const { return *FIntfList[Index]; }
    TTypeInformation& AddImplementedInterface(std::unique_ptr<TTypeInformation> AInterface);
    // Own functions first (exact name), then those of the implemented interfaces in order.
    const TFunction* FindFunction(const QString& AName) const;

private:
    QString FName;
    QString FDocString;
    TTypeKind FTypeKind;
    QUuid FGUID;
    int FTypeFlags;
    std::vector<std::unique_ptr<TTypeInformation>> FIntfList;
    std::vector<std::unique_ptr<TFunction>> FFuncList;
};

// The type library of a hosted player, read from its meta-object: one coclass under the
// class id that implements a dispatch interface (methods and properties) and a source
// interface (events).
class TTypeLibViewer
{
public:
    TTypeLibViewer(const QMetaObject& AMetaObject, const QUuid& AClassID);

    int Count() const { return int(FTypeList.size()); }
    const TTypeInformation& TypeInformation(int Index) const { return *FTypeList[Index]; }
    const TTypeInformation* FindGUID(const QUuid& AGUID) const;

private:
    std::vector<std::unique_ptr<TTypeInformation>> FTypeList;
};

// The variant type code that a Qt type is passed as.
int VariantTypeOf(int AMetaTypeId);
