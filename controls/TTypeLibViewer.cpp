/*
 * Describes a QMetaObject's own public methods, signals and properties as a small type library.
 * The constructor builds two dispatch interfaces, one for methods and properties and one for
 * signals, each with a GUID derived from the class ID, and puts both under one coclass entry.
 * Types are given as variant codes from VariantTypeOf and turned back into names by
 * variantTypeName. Lookups go down through the owned lists: FindFunction searches a type and then
 * its interfaces, and FindGUID searches the top-level entries.
 */
#include "controls/TTypeLibViewer.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>

namespace {

constexpr int kVoid = 24;

QString variantTypeName(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Empty");
    case 1:
        return QStringLiteral("Null");
    case 2:
        return QStringLiteral("Smallint");
    case 3:
        return QStringLiteral("Integer");
    case 4:
        return QStringLiteral("Single");
    case 5:
        return QStringLiteral("Double");
    case 6:
        return QStringLiteral("Currency");
    case 7:
        return QStringLiteral("Date");
    case 8:
        return QStringLiteral("OLE string");
    case 9:
        return QStringLiteral("Dispatch");
    case 10:
        return QStringLiteral("Error");
    case 11:
        return QStringLiteral("Boolean");
    case 12:
        return QStringLiteral("Variant");
    case 13:
        return QStringLiteral("Unknown");
    case 16:
        return QStringLiteral("ShortInt");
    case 17:
        return QStringLiteral("Byte");
    case 18:
        return QStringLiteral("Word");
    case 19:
        return QStringLiteral("LongWord");
    case 20:
        return QStringLiteral("Int64");
    case 23:
        return QStringLiteral("UInt");
    case 24:
        return QStringLiteral("Void");
    case 25:
        return QStringLiteral("HResult");
    case 26:
        return QStringLiteral("Pointer");
    case 29:
        return QStringLiteral("User defined");
    case 72:
        return QStringLiteral("CLSID");
    default:
        // Codes not in the table keep their number, so 99 reads "Unknown (99)".
        return QStringLiteral("Unknown (%1)").arg(code);
    }
}

// The interfaces of a class are told apart by a name-derived GUID.
QUuid interfaceGuid(const QUuid& classID, const QString& role)
{
    // A version-5 UUID is name-based, so the same class ID and role always give the same GUID,
    // while the two roles give different ones.
    return QUuid::createUuidV5(classID, role);
}

} // namespace

QString TParameter::TypeAsString() const
{
    return variantTypeName(FType);
}

// Maps Qt meta type IDs onto the codes of variantTypeName; for example QString becomes 8, "OLE
// string", and any unlisted type becomes 13, "Unknown".
int VariantTypeOf(int AMetaTypeId)
{
    switch (AMetaTypeId) {
    case QMetaType::Void:
        return kVoid;
    case QMetaType::Bool:
        return 11;
    case QMetaType::Int:
        return 3;
    case QMetaType::UInt:
        return 19;
    case QMetaType::LongLong:
        return 20;
    case QMetaType::Double:
        return 5;
    case QMetaType::Float:
        return 4;
    case QMetaType::QString:
        return 8;
    case QMetaType::QDateTime:
        return 7;
    case QMetaType::QVariant:
        return 12;
    default:
        return 13;
    }
}

TFunction::TFunction(const QString& AName, int AMemberID, TInvokeKind AInvokeKind, int AReturnType)
    : FName(AName), FMemberID(AMemberID), FInvokeKind(AInvokeKind), FReturnType(AReturnType, QString())
{}

void TFunction::AddParameter(int AType, const QString& AName)
{
    FParameters.push_back(std::make_unique<TParameter>(AType, AName));
}

TTypeInformation::TTypeInformation(const QString& AName, TTypeKind AKind, const QUuid& AGUID, int ATypeFlags)
    : FName(AName), FTypeKind(AKind), FGUID(AGUID), FTypeFlags(ATypeFlags)
{}

QString TTypeInformation::TypeKindString() const
{
    static const char* names[] = {"Enum",     "Record",  "Module", "Interface",
                                  "Dispatch", "CoClass", "Alias",  "Union"};
    // names is indexed by the kind, so the order of the enum from tkEnum to tkUnion must match the
    // array; anything outside that range reads "Unknown".
    return FTypeKind >= tkEnum && FTypeKind <= tkUnion ? QLatin1String(names[FTypeKind])
                                                       : QStringLiteral("Unknown");
}

TFunction& TTypeInformation::AddFunction(std::unique_ptr<TFunction> AFunction)
{
    FFuncList.push_back(std::move(AFunction));
    // The returned reference stays valid as the list grows, since the vector moves only the owning
    // pointers and not the objects.
    return *FFuncList.back();
}

TTypeInformation& TTypeInformation::AddImplementedInterface(std::unique_ptr<TTypeInformation> AInterface)
{
    FIntfList.push_back(std::move(AInterface));
    return *FIntfList.back();
}

// Own functions are searched before the implemented interfaces, depth-first, and the first match
// wins; since a property's getter is added before its setter with the same name, a property name
// finds the getter.
const TFunction* TTypeInformation::FindFunction(const QString& AName) const
{
    for (const auto& function : FFuncList) {
        if (function->Name() == AName)
            return function.get();
    }
    for (const auto& implemented : FIntfList) {
        if (const TFunction* found = implemented->FindFunction(AName))
            return found;
    }
    return nullptr;
}

TTypeLibViewer::TTypeLibViewer(const QMetaObject& AMetaObject, const QUuid& AClassID)
{
    const QString className = QString::fromLatin1(AMetaObject.className());
    auto methods =
        std::make_unique<TTypeInformation>(QLatin1Char('I') + className, tkDispatch,
                                           interfaceGuid(AClassID, QStringLiteral("dispatch")), tfDefault);
    auto events = std::make_unique<TTypeInformation>(
        QLatin1Char('D') + className + QStringLiteral("Events"), tkDispatch,
        interfaceGuid(AClassID, QStringLiteral("events")), tfDefault | tfSource);
    // Starting at the offset leaves out members inherited from base classes.
    for (int index = AMetaObject.methodOffset(); index < AMetaObject.methodCount(); ++index) {
        const QMetaMethod method = AMetaObject.method(index);
        if (method.access() != QMetaMethod::Public)
            continue;
        // Signals go to the events interface; slots and constructors are skipped by the check
        // below.
        TTypeInformation* owner = method.methodType() == QMetaMethod::Signal ? events.get() : methods.get();
        if (method.methodType() != QMetaMethod::Signal && method.methodType() != QMetaMethod::Method)
            continue;
        // The member ID is the meta-object's method index, so later calls can find the method by
        // it.
        auto function = std::make_unique<TFunction>(QString::fromLatin1(method.name()), index, ikFunction,
                                                    VariantTypeOf(method.returnType()));
        for (int parameter = 0; parameter < method.parameterCount(); ++parameter)
            function->AddParameter(VariantTypeOf(method.parameterType(parameter)),
                                   QString::fromLatin1(method.parameterNames().value(parameter)));
        owner->AddFunction(std::move(function));
    }
    for (int index = AMetaObject.propertyOffset(); index < AMetaObject.propertyCount(); ++index) {
        const QMetaProperty property = AMetaObject.property(index);
        const QString name = QString::fromLatin1(property.name());
        const int type = VariantTypeOf(property.metaType().id());
        // Each property becomes a getter of its type and then a setter that takes one Value and
        // returns Void, both with the property's index.
        methods->AddFunction(std::make_unique<TFunction>(name, index, ikPropertyGetter, type));
        auto setter = std::make_unique<TFunction>(name, index, ikPropertySetter, kVoid);
        setter->AddParameter(type, QStringLiteral("Value"));
        methods->AddFunction(std::move(setter));
    }
    auto coclass = std::make_unique<TTypeInformation>(className, tkCoClass, AClassID);
    coclass->AddImplementedInterface(std::move(methods));
    coclass->AddImplementedInterface(std::move(events));
    // Only the coclass goes into the top-level list; the two interfaces live inside it.
    FTypeList.push_back(std::move(coclass));
}

// Only the top-level entries are compared, so the class ID matches but the interfaces' derived
// GUIDs are not searched.
const TTypeInformation* TTypeLibViewer::FindGUID(const QUuid& AGUID) const
{
    for (const auto& type : FTypeList) {
        if (type->GUID() == AGUID)
            return type.get();
    }
    return nullptr;
}
