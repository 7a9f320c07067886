/*
 * Builds type descriptors that last for the whole process, and registers the classes and records
 * that a conversion may use. Every Make... function fills a fresh descriptor and passes it to Own,
 * which moves it into a growing static vector and returns a raw pointer to it. Each JSONTypeInfo
 * function makes its descriptor once, on its first call, so built-in types are recognised by
 * comparing pointers. The registry maps qualified names and C++ type_index values to descriptors
 * through two more static maps. InstanceAs walks the Parent chain to find the part of an instance
 * that belongs to a wanted class.
 */
#include "core/json/JSONRttiType.h"

#include "core/json/JSONRttiBuilder.h"

#include <QHash>
#include <limits>
#include <map>

namespace {

// A function-local static is built on its first use, so descriptors can be made from other static
// initializers without relying on the initialization order across files.
std::vector<std::unique_ptr<TJSONRttiType>>& OwnedTypes()
{
    // The vector holds unique_ptrs, so growing it moves only the pointers and leaves every
    // descriptor address already handed out valid.
    static std::vector<std::unique_ptr<TJSONRttiType>> types;
    return types;
}

QHash<QString, const TJSONRttiType*>& TypesByName()
{
    static QHash<QString, const TJSONRttiType*> types;
    return types;
}

// std::map orders type_index keys by their before() relation, which needs no hash of the type.
std::map<std::type_index, const TJSONRttiType*>& TypesByCppType()
{
    static std::map<std::type_index, const TJSONRttiType*> types;
    return types;
}

// Makes a descriptor for kinds that need only a kind and a name; the range, float and element
// fields keep their class defaults.
const TJSONRttiType* MakeKind(TJSONTypeKind kind, const QString& name)
{
    auto type = std::make_unique<TJSONRttiType>();
    type->Kind = kind;
    type->Name = name;
    return TJSONRttiType::Own(std::move(type));
}

const TJSONRttiType* MakeFloat(const QString& name, TJSONFloatType floatType)
{
    auto type = std::make_unique<TJSONRttiType>();
    type->Kind = tkFloat;
    type->Name = name;
    type->FloatType = floatType;
    return TJSONRttiType::Own(std::move(type));
}

} // namespace

// The range is held in qint64 so that unsigned 32-bit bounds fit; Cardinal, for example, passes
// 0..4294967295 with isUnsigned set.
const TJSONRttiType* TJSONRttiType::MakeOrdinal(TJSONTypeKind kind, const QString& name, qint64 minValue,
                                                qint64 maxValue, bool isUnsigned)
{
    auto type = std::make_unique<TJSONRttiType>();
    type->Kind = kind;
    type->Name = name;
    type->MinValue = minValue;
    type->MaxValue = maxValue;
    type->IsUnsigned = isUnsigned;
    return Own(std::move(type));
}

const TJSONRttiType* TJSONRttiType::MakeEnumeration(const QString& name, int lastOrdinal)
{
    // Ordinals run from 0, so lastOrdinal 2 gives the range 0..2, which is three values.
    return MakeOrdinal(tkEnumeration, name, 0, lastOrdinal);
}

const TJSONRttiType* TJSONRttiType::MakeSet(const QString& name)
{
    return MakeKind(tkSet, name);
}

const TJSONRttiType* TJSONRttiType::MakeStaticArray(const TJSONRttiType* elementType, int elementCount)
{
    auto type = std::make_unique<TJSONRttiType>();
    type->Kind = tkArray;
    type->ElementType = elementType;
    type->ElementCount = elementCount;
    return Own(std::move(type));
}

const TJSONRttiType* TJSONRttiType::MakeDynArray(const TJSONRttiType* elementType)
{
    auto type = std::make_unique<TJSONRttiType>();
    type->Kind = tkDynArray;
    type->ElementType = elementType;
    return Own(std::move(type));
}

const TJSONRttiType* TJSONRttiType::MakeClassRef(const TJSONRttiType* referencedClass)
{
    auto type = std::make_unique<TJSONRttiType>();
    type->Kind = tkClassRef;
    type->ReferencedClass = referencedClass;
    return Own(std::move(type));
}

// After push_back, back() is the entry just added, and this vector owns it from here on.
const TJSONRttiType* TJSONRttiType::Own(std::unique_ptr<TJSONRttiType> type)
{
    OwnedTypes().push_back(std::move(type));
    return OwnedTypes().back().get();
}

namespace JSONTypeInfo {

const TJSONRttiType* Boolean()
{
    // Boolean is an enumeration with ordinals 0..1, so code that handles enumerations also handles
    // it.
    static const TJSONRttiType* type =
        TJSONRttiType::MakeOrdinal(tkEnumeration, QStringLiteral("Boolean"), 0, 1);
    return type;
}

const TJSONRttiType* Integer()
{
    static const TJSONRttiType* type =
        TJSONRttiType::MakeOrdinal(tkInteger, QStringLiteral("Integer"), std::numeric_limits<qint32>::min(),
                                   std::numeric_limits<qint32>::max());
    return type;
}

const TJSONRttiType* Cardinal()
{
    static const TJSONRttiType* type = TJSONRttiType::MakeOrdinal(tkInteger, QStringLiteral("Cardinal"), 0,
                                                                  std::numeric_limits<quint32>::max(), true);
    return type;
}

const TJSONRttiType* Int64()
{
    static const TJSONRttiType* type =
        TJSONRttiType::MakeOrdinal(tkInt64, QStringLiteral("Int64"), std::numeric_limits<qint64>::min(),
                                   std::numeric_limits<qint64>::max());
    return type;
}

const TJSONRttiType* AnsiChar()
{
    static const TJSONRttiType* type = TJSONRttiType::MakeOrdinal(tkChar, QStringLiteral("AnsiChar"), 0, 255);
    return type;
}

const TJSONRttiType* WideChar()
{
    static const TJSONRttiType* type =
        TJSONRttiType::MakeOrdinal(tkWChar, QStringLiteral("WideChar"), 0, 65535);
    return type;
}

const TJSONRttiType* Single()
{
    static const TJSONRttiType* type = MakeFloat(QStringLiteral("Single"), ftSingle);
    return type;
}

const TJSONRttiType* Double()
{
    static const TJSONRttiType* type = MakeFloat(QStringLiteral("Double"), ftDouble);
    return type;
}

const TJSONRttiType* Extended()
{
    static const TJSONRttiType* type = MakeFloat(QStringLiteral("Extended"), ftExtended);
    return type;
}

const TJSONRttiType* Comp()
{
    static const TJSONRttiType* type = MakeFloat(QStringLiteral("Comp"), ftComp);
    return type;
}

const TJSONRttiType* Currency()
{
    static const TJSONRttiType* type = MakeFloat(QStringLiteral("Currency"), ftCurr);
    return type;
}

const TJSONRttiType* DateTime()
{
    // DateTime stores the same ftDouble as Double but is a separate descriptor, so a pointer
    // comparison still tells the two apart.
    static const TJSONRttiType* type = MakeFloat(QStringLiteral("TDateTime"), ftDouble);
    return type;
}

const TJSONRttiType* AnsiString()
{
    static const TJSONRttiType* type = MakeKind(tkLString, QStringLiteral("AnsiString"));
    return type;
}

const TJSONRttiType* String()
{
    static const TJSONRttiType* type = MakeKind(tkUString, QStringLiteral("string"));
    return type;
}

const TJSONRttiType* GUID()
{
    static const TJSONRttiType* type = MakeKind(tkRecord, QStringLiteral("TGUID"));
    return type;
}

const TJSONRttiType* Variant()
{
    static const TJSONRttiType* type = MakeKind(tkVariant, QStringLiteral("Variant"));
    return type;
}

const TJSONRttiType* Interface()
{
    static const TJSONRttiType* type = MakeKind(tkInterface, QStringLiteral("IInterface"));
    return type;
}

const TJSONRttiType* Pointer()
{
    static const TJSONRttiType* type = MakeKind(tkPointer, QStringLiteral("Pointer"));
    return type;
}

const TJSONRttiType* Method()
{
    static const TJSONRttiType* type = MakeKind(tkMethod, QStringLiteral("TMethod"));
    return type;
}

} // namespace JSONTypeInfo

// Both QHash::insert and map operator[] overwrite an existing key, so the latest registration
// under a name or C++ type wins.
void TJSONRttiRegistry::Register(const TJSONRttiType* type, std::type_index cppType)
{
    TypesByName().insert(type->QualifiedName(), type);
    TypesByCppType()[cppType] = type;
}

const TJSONRttiType* TJSONRttiRegistry::FindByName(const QString& qualifiedName)
{
    // A name that was never registered gives nullptr.
    return TypesByName().value(qualifiedName, nullptr);
}

const TJSONRttiType* TJSONRttiRegistry::FindByType(std::type_index cppType)
{
    const auto found = TypesByCppType().find(cppType);
    return found == TypesByCppType().end() ? nullptr : found->second;
}

// Each step compares descriptor pointers and, on a miss, moves the instance pointer to the parent
// part through ToParent. For class C with parent B and wanted B: C misses, C's ToParent gives the
// B part, and B then matches and returns that pointer. A class with no ToParent ends the search
// with nullptr.
const void* JSONRttiDetail::InstanceAs(const TJSONObjectRef& object, const TJSONRttiType* wanted)
{
    const void* instance = object.Instance;
    for (const TJSONRttiType* type = object.Class; type; type = type->Parent) {
        if (type == wanted)
            return instance;
        if (!type->ToParent)
            return nullptr;
        instance = type->ToParent(instance);
    }
    return nullptr;
}
