#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

class TJSONTypedValue;

// The kind of a described type, as the serializer dispatches on it.
enum TJSONTypeKind
{
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
    tkUString,
    tkClassRef,
    tkPointer,
    tkProcedure
};

enum TJSONFloatType
{
    ftSingle,
    ftDouble,
    ftExtended,
    ftComp,
    ftCurr
};

class TJSONRttiType;

// One field of a class or record. C++ keeps no run-time list of fields, so each
// type lists its own with accessors over an untyped instance of that type.
struct TJSONRttiField
{
    QString Name;
    const TJSONRttiType* FieldType = nullptr;
    // Keys, passwords and authorization headers: written masked and never read back.
    bool Secret = false;
    std::function<TJSONTypedValue(const void* instance)> Getter;
    // False when the value cannot be stored (e.g. an object nobody would own).
    std::function<bool(void* instance, const TJSONTypedValue& value)> Setter;
};

// The description of one type. Descriptors live as long as the program; the
// Make... functions hand out descriptors owned by a process-wide list.
class TJSONRttiType
{
public:
    TJSONTypeKind Kind = tkUnknown;
    QString UnitName;
    QString Name;

    // Ordinal kinds.
    qint64 MinValue = 0;
    qint64 MaxValue = 0;
    bool IsUnsigned = false;

    TJSONFloatType FloatType = ftDouble;

    // Arrays: the element type; static arrays also their element count. Several
    // dimensions are arrays of arrays, which give the same nested JSON.
    const TJSONRttiType* ElementType = nullptr;
    int ElementCount = 0;

    // Records and classes: own fields in declaration order.
    std::vector<TJSONRttiField> Fields;

    // Classes: the parent, the step from an instance to its parent part, and the
    // way to make an instance when reading JSON (empty: the class cannot be made).
    const TJSONRttiType* Parent = nullptr;
    std::function<const void*(const void* instance)> ToParent;
    std::function<std::shared_ptr<void>()> Factory;

    // Class references: the class referred to.
    const TJSONRttiType* ReferencedClass = nullptr;

    QString QualifiedName() const { return UnitName.isEmpty() ? Name : UnitName + QLatin1Char('.') + Name; }

    static const TJSONRttiType* MakeOrdinal(TJSONTypeKind kind, const QString& name, qint64 minValue,
                                            qint64 maxValue, bool isUnsigned = false);
    static const TJSONRttiType* MakeEnumeration(const QString& name, int lastOrdinal);
    static const TJSONRttiType* MakeSet(const QString& name);
    static const TJSONRttiType* MakeStaticArray(const TJSONRttiType* elementType, int elementCount);
    static const TJSONRttiType* MakeDynArray(const TJSONRttiType* elementType);
    static const TJSONRttiType* MakeClassRef(const TJSONRttiType* referencedClass);
    static const TJSONRttiType* Own(std::unique_ptr<TJSONRttiType> type);
};

// The built-in types the serializer knows by identity.
namespace JSONTypeInfo {
const TJSONRttiType* Boolean();
const TJSONRttiType* Integer();
const TJSONRttiType* Cardinal();
const TJSONRttiType* Int64();
const TJSONRttiType* AnsiChar();
const TJSONRttiType* WideChar();
const TJSONRttiType* Single();
const TJSONRttiType* Double();
const TJSONRttiType* Extended();
const TJSONRttiType* Comp();
const TJSONRttiType* Currency();
const TJSONRttiType* DateTime();
const TJSONRttiType* AnsiString();
const TJSONRttiType* String();
const TJSONRttiType* GUID();
const TJSONRttiType* Variant();
const TJSONRttiType* Interface();
const TJSONRttiType* Pointer();
const TJSONRttiType* Method();
} // namespace JSONTypeInfo

// The classes and records that may take part in a conversion. JSON input can
// only ever name one of these; nothing else is found or made.
class TJSONRttiRegistry
{
public:
    static void Register(const TJSONRttiType* type, std::type_index cppType);
    static const TJSONRttiType* FindByName(const QString& qualifiedName);
    static const TJSONRttiType* FindByType(std::type_index cppType);
};
