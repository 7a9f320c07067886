#pragma once

#include "core/json/JSONArray.h"
#include "core/json/JSONTableString2.h"
#include "core/json/JSONTypes.h"

#include "core/delphi/Variant.h"

#include <QString>
#include <variant>

namespace delphi {
class TStream;
}

class TJSONWriter;
class TJSONTokenizer;
class TJSONEnumerator;

enum TJSONValidateError
{
    veRuleMalformated,
    veFieldIsRequired,
    veInvalidDataType,
    veFieldNotFound,
    veUnexpectedField,
    veDuplicateEntry,
    veValueNotInEnum,
    veInvalidLength,
    veInvalidRange
};

// sender is handed through from the caller of Validate unchanged.
using TJSONOnValidateError =
    std::function<void(void* sender, TJSONValidateError error, const QString& objpath)>;

using TJSONArrayVisitor = std::function<void(const IJSONObject& item, bool& Continue)>;
// The item is the callable's own copy; a change code of 2 deletes the item from the array.
using TJSONArrayChangeVisitor = std::function<void(IJSONObject& item, bool& Continue, int& ChangeCode)>;

// One dynamically typed JSON value. Values live only behind an IJSONObject; the
// constructors are the static Create functions.
class TJSONObject : public std::enable_shared_from_this<TJSONObject>
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    TJSONObject(Key, TJSONType jt);
    ~TJSONObject();
    TJSONObject(const TJSONObject&) = delete;
    TJSONObject& operator=(const TJSONObject&) = delete;

    static IJSONObject Create(TJSONType jt = stObject);
    static IJSONObject CreateB(bool b);
    static IJSONObject CreateI(qint64 i);
    static IJSONObject CreateD(double d);
    static IJSONObject CreateDT(double dt);
    static IJSONObject CreateC(TJSONCurrency c);
    static IJSONObject CreateS(const QString& s);
    static IJSONObject CreateS(QString&& s);
    // Integer variants give stInt, Boolean stBoolean, Single and Double stDouble, Currency
    // stCurrency, Date stDateTime; any other variant its text as stString.
    static IJSONObject CreateV(const delphi::Variant& v);
    static IJSONObject CreateM(TJSONMethod m);

    // Parsing and path evaluation; see JSONParser.cpp. self is the value a path is
    // evaluated against (empty for plain parsing).
    static IJSONObject ParseString(const QString& s, bool strict = false, bool partial = true,
                                   const IJSONObject& self = {}, TJSONFindOptions options = {},
                                   const IJSONObject& put = {}, TJSONType dt = stNull);
    static IJSONObject ParseStream(delphi::TStream& stream, bool strict = false, bool partial = true,
                                   const IJSONObject& self = {}, TJSONFindOptions options = {},
                                   const IJSONObject& put = {}, TJSONType dt = stNull);
    static IJSONObject ParseFile(const QString& FileName, bool strict = false, bool partial = true,
                                 const IJSONObject& self = {}, TJSONFindOptions options = {},
                                 const IJSONObject& put = {}, TJSONType dt = stNull);
    // len -1 reads up to the terminating zero; the outcome is left in tok.err.
    static IJSONObject ParseEx(TJSONTokenizer& tok, const char16_t* str, int len, bool strict,
                               const IJSONObject& self = {}, TJSONFindOptions options = {},
                               const IJSONObject& put = {}, TJSONType dt = stNull);

    TJSONType GetDataType() const { return FDataType; }
    TJSONType DataType() const { return FDataType; }
    bool IsType(TJSONType t) const { return FDataType == t; }
    bool IsArray() const { return FDataType == stArray; }
    bool IsObject() const { return FDataType == stObject; }
    bool GetProcessing() const { return FProcessing; }
    void SetProcessing(bool value) { FProcessing = value; }
    bool Processing() const { return FProcessing; }
    long RefCount() const { return weak_from_this().use_count(); }
    void* GetDataPtr() const { return FDataPtr; }
    void SetDataPtr(void* p) { FDataPtr = p; }

    // Reading the value itself as a kind.
    bool AsBoolean() const;
    qint64 AsInteger() const;
    double AsDouble() const;
    double AsDateTime() const;
    TJSONCurrency AsCurrency() const;
    QString AsString() const;
    delphi::Variant AsVariant() const;
    TJSONArray* AsArray() const { return const_cast<TJSONArray*>(std::get_if<TJSONArray>(&FPayload)); }
    TJSONTableString2* AsObject() const
    {
        return const_cast<TJSONTableString2*>(std::get_if<TJSONTableString2>(&FPayload));
    }
    TJSONMethod AsMethod() const;

    // Access by path; nothing here raises.
    IJSONObject GetO(const QString& path) const;
    void PutO(const QString& path, const IJSONObject& Value);
    IJSONObject GetN(const QString& path) const;
    void PutN(const QString& path, const IJSONObject& Value);
    bool GetB(const QString& path) const;
    void PutB(const QString& path, bool Value);
    qint64 GetI(const QString& path) const;
    void PutI(const QString& path, qint64 Value);
    double GetD(const QString& path) const;
    void PutD(const QString& path, double Value);
    TJSONCurrency GetC(const QString& path) const;
    void PutC(const QString& path, TJSONCurrency Value);
    QString GetS(const QString& path) const;
    void PutS(const QString& path, const QString& Value);
    TJSONMethod GetM(const QString& path) const;
    void PutM(const QString& path, TJSONMethod Value);
    double GetDT(const QString& path) const;
    void PutDT(const QString& path, double Value);
    delphi::Variant GetV(const QString& path) const;
    void PutV(const QString& path, const delphi::Variant& Value);
    TJSONArray* GetA(const QString& path) const;
    TJSONArray* GetAC(const QString& path);
    bool GetBDefault(const QString& path, bool ADefault) const;
    qint64 GetIDefault(const QString& path, qint64 ADefault) const;
    double GetDDefault(const QString& path, double ADefault) const;
    TJSONCurrency GetCDefault(const QString& path, TJSONCurrency ADefault) const;
    QString GetSDefault(const QString& path, const QString& ADefault) const;
    double GetDTDefault(const QString& path, double ADefault) const;
    delphi::Variant GetVDefault(const QString& path, const delphi::Variant& ADefault) const;
    IJSONObject ForcePath(const QString& path, TJSONType dataType = stObject);
    IJSONObject Delete(const QString& path);
    bool _hasValue(const QString& path) const;
    bool _hasObject(const QString& path) const;
    bool _hasArray(const QString& path) const;
    QString Format(const QString& str, const QString& BeginSep = QStringLiteral("%"),
                   const QString& EndSep = QStringLiteral("%")) const;

    IJSONObject call(const QString& path, const IJSONObject& param = {});
    IJSONObject call(const QString& path, const QString& param);

    // Writing; see JSONObjectWrite.cpp.
    int Write(TJSONWriter& writer, bool indent, bool escape, int level);
    QString AsJSON(bool indent = false, bool escape = false);
    qint64 SaveTo(delphi::TStream& stream, bool indent = false, bool escape = false);
    qint64 SaveTo(const QString& FileName, bool indent = false, bool escape = false);
    int CalcSize(bool indent = false, bool escape = false);

    // Whole-value operations.
    void Clear(bool all = false);
    void Pack(bool all = false);
    IJSONObject Clone() const;
    void Merge(const IJSONObject& obj, bool reference = false);
    void Merge(const QString& str);
    TJSONCompareResult Compare(const IJSONObject& obj) const;
    TJSONCompareResult Compare(const QString& str) const;
    TJSONEnumerator GetEnumerator();
    void ForEachInArray(const TJSONArrayVisitor& func);
    void ForEachInArrayChange(const TJSONArrayChangeVisitor& func);

    // Schema validation; see JSONValidate.cpp.
    bool Validate(const IJSONObject& rules, const IJSONObject& defs = {},
                  const TJSONOnValidateError& callback = {}, void* sender = nullptr);
    bool Validate(const QString& rules, const QString& defs = {}, const TJSONOnValidateError& callback = {},
                  void* sender = nullptr);

private:
    // Reads texts in place rather than through a copy of each.
    friend class TJSONValueWriter;

    union Scalar {
        bool c_boolean;
        double c_double;
        double c_datetime;
        qint64 c_currency;
        qint64 c_int;
    };

    const QString& Text() const;
    IJSONObject Self() const { return std::const_pointer_cast<TJSONObject>(shared_from_this()); }
    IJSONObject Evaluate(const QString& path, TJSONFindOptions options, const IJSONObject& put,
                         TJSONType dt = stNull, bool strict = false, bool partial = true) const;
    void PutKind(const QString& path, const IJSONObject& Value, bool strict, bool partial);

    TJSONType FDataType;
    bool FProcessing = false;
    Scalar FO{};
    void* FDataPtr = nullptr;
    // The text, member table, item list or method, by kind; held inline to save an allocation.
    std::variant<std::monostate, QString, TJSONTableString2, TJSONArray, TJSONMethod> FPayload;
};

IJSONObject NewJSONObject();
IJSONObject NewJSONArray();
bool IsJSONObject(const IJSONObject& value);
bool IsJSONArray(const IJSONObject& value);
bool JSONIsType(const IJSONObject& value, TJSONType kind);
IJSONObject ParseJSON(const QString& text);
// kind 0 gives an empty object, 1 an empty array, 2 the parsed empty text for an empty text.
bool ParseJSONOrDefault(const QString& text, IJSONObject& value, int kind);
// Raises EConvertError for text that is not a date.
double JSONStrToDate(const QString& text);
