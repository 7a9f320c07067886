/*
 * Reads and writes values inside this node by path text. Every accessor ends in Evaluate, which
 * hands the path to ParseString with this node as self, so the shared parse machine evaluates the
 * text as a path instead of parsing it as JSON. The find options passed along choose whether the
 * step reads, puts, deletes, creates or calls. Typed getters read the node at the path and convert
 * it, falling back to a default when nothing is found; typed putters wrap the value in a new node
 * and store it through PutKind. Format fills a template with the text found at the paths it names.
 */
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"

IJSONObject TJSONObject::Evaluate(const QString& path, TJSONFindOptions options, const IJSONObject& put,
                                  TJSONType dt, bool strict, bool partial) const
{
    // Passing Self() as self is what makes the parse machine treat identifiers as path segments;
    // the options, put value and dt travel with it into the evaluation.
    return ParseString(path, strict, partial, Self(), options, put, dt);
}

void TJSONObject::PutKind(const QString& path, const IJSONObject& Value, bool strict, bool partial)
{
    // The value travels as put; strict and partial go on to ParseString, where partial false turns
    // the result empty when text is left after what the machine read.
    Evaluate(path, foCreatePath | foPutValue, Value, stNull, strict, partial);
}

IJSONObject TJSONObject::GetO(const QString& path) const
{
    // A read with no options and no put value; an empty result means nothing was found at the
    // path.
    return Evaluate(path, {}, {});
}

void TJSONObject::PutO(const QString& path, const IJSONObject& Value)
{
    PutKind(path, Value, true, false);
}

IJSONObject TJSONObject::GetN(const QString& path) const
{
    IJSONObject value = GetO(path);
    // Unlike GetO, never empty: a missing value comes back as a fresh null node.
    return value ? value : Create(stNull);
}

void TJSONObject::PutN(const QString& path, const IJSONObject& Value)
{
    // A null Value is stored as a null node rather than passed on empty; like PutM this put is
    // non-strict and partial, while PutB, PutI, PutD, PutC, PutS and PutDT are strict and not
    // partial.
    PutKind(path, Value ? Value : Create(stNull), false, true);
}

bool TJSONObject::GetB(const QString& path) const
{
    // Each plain getter is its Default form with the type's zero: false here, 0 for numbers and
    // dates, empty currency and text, and a null variant.
    return GetBDefault(path, false);
}

void TJSONObject::PutB(const QString& path, bool Value)
{
    PutKind(path, CreateB(Value), true, false);
}

qint64 TJSONObject::GetI(const QString& path) const
{
    return GetIDefault(path, 0);
}

void TJSONObject::PutI(const QString& path, qint64 Value)
{
    PutKind(path, CreateI(Value), true, false);
}

double TJSONObject::GetD(const QString& path) const
{
    return GetDDefault(path, 0);
}

void TJSONObject::PutD(const QString& path, double Value)
{
    PutKind(path, CreateD(Value), true, false);
}

TJSONCurrency TJSONObject::GetC(const QString& path) const
{
    return GetCDefault(path, {});
}

void TJSONObject::PutC(const QString& path, TJSONCurrency Value)
{
    PutKind(path, CreateC(Value), true, false);
}

QString TJSONObject::GetS(const QString& path) const
{
    return GetSDefault(path, {});
}

void TJSONObject::PutS(const QString& path, const QString& Value)
{
    PutKind(path, CreateS(Value), true, false);
}

TJSONMethod TJSONObject::GetM(const QString& path) const
{
    const IJSONObject value = GetO(path);
    // An absent value gives an empty TJSONMethod.
    return value ? value->AsMethod() : TJSONMethod();
}

void TJSONObject::PutM(const QString& path, TJSONMethod Value)
{
    PutKind(path, CreateM(std::move(Value)), false, true);
}

double TJSONObject::GetDT(const QString& path) const
{
    return GetDTDefault(path, 0);
}

void TJSONObject::PutDT(const QString& path, double Value)
{
    PutKind(path, CreateDT(Value), true, false);
}

delphi::Variant TJSONObject::GetV(const QString& path) const
{
    return GetVDefault(path, delphi::Variant::Null());
}

void TJSONObject::PutV(const QString& path, const delphi::Variant& Value)
{
    PutKind(path, CreateV(Value), true, true);
}

TJSONArray* TJSONObject::GetA(const QString& path) const
{
    const IJSONObject value = GetO(path);
    return value ? value->AsArray() : nullptr;
}

TJSONArray* TJSONObject::GetAC(const QString& path)
{
    // If nothing is at the path, an empty array is created and stored there through PutO before it
    // is returned.
    IJSONObject value = GetO(path);
    if (!value) {
        value = Create(stArray);
        PutO(path, value);
    }
    return value->AsArray();
}

bool TJSONObject::GetBDefault(const QString& path, bool ADefault) const
{
    const IJSONObject value = GetO(path);
    return value ? value->AsBoolean() : ADefault;
}

qint64 TJSONObject::GetIDefault(const QString& path, qint64 ADefault) const
{
    const IJSONObject value = GetO(path);
    return value ? value->AsInteger() : ADefault;
}

double TJSONObject::GetDDefault(const QString& path, double ADefault) const
{
    const IJSONObject value = GetO(path);
    return value ? value->AsDouble() : ADefault;
}

TJSONCurrency TJSONObject::GetCDefault(const QString& path, TJSONCurrency ADefault) const
{
    const IJSONObject value = GetO(path);
    return value ? value->AsCurrency() : ADefault;
}

QString TJSONObject::GetSDefault(const QString& path, const QString& ADefault) const
{
    const IJSONObject value = GetO(path);
    return value ? value->AsString() : ADefault;
}

double TJSONObject::GetDTDefault(const QString& path, double ADefault) const
{
    const IJSONObject value = GetO(path);
    return value ? value->AsDateTime() : ADefault;
}

delphi::Variant TJSONObject::GetVDefault(const QString& path, const delphi::Variant& ADefault) const
{
    const IJSONObject value = GetO(path);
    return value ? value->AsVariant() : ADefault;
}

IJSONObject TJSONObject::ForcePath(const QString& path, TJSONType dataType)
{
    return Evaluate(path, foCreatePath, {}, dataType);
}

IJSONObject TJSONObject::Delete(const QString& path)
{
    return Evaluate(path, foDelete, {});
}

bool TJSONObject::_hasValue(const QString& path) const
{
    // Only an object node evaluates the path here; any other kind answers false without looking.
    return IsObject() && GetO(path);
}

bool TJSONObject::_hasObject(const QString& path) const
{
    return IsObject() && IsJSONObject(GetO(path));
}

bool TJSONObject::_hasArray(const QString& path) const
{
    return IsObject() && IsJSONArray(GetO(path));
}

IJSONObject TJSONObject::call(const QString& path, const IJSONObject& param)
{
    // param goes in as put; when the path ends on a method node, the parse machine calls it with
    // that node's parent and param and returns what the method produced.
    return Evaluate(path, foCallMethod, param);
}

IJSONObject TJSONObject::call(const QString& path, const QString& param)
{
    // The argument text is parsed leniently and partially; text that fails to parse gives an empty
    // param.
    return call(path, ParseJSON(param));
}

// Replaces each BeginSep path EndSep span with the text at that path, e.g. "Hi {who}!" with "{"
// and "}" and who holding "Bob" gives "Hi Bob!".
QString TJSONObject::Format(const QString& str, const QString& BeginSep, const QString& EndSep) const
{
    // An empty opening separator would match everywhere and never advance.
    if (BeginSep.isEmpty())
        return str;
    QString result;
    qsizetype position = 0;
    for (;;) {
        const qsizetype begin = str.indexOf(BeginSep, position);
        if (begin < 0) {
            result += QStringView(str).mid(position);
            return result;
        }
        result += QStringView(str).mid(position, begin - position);
        const qsizetype pathStart = begin + BeginSep.size();
        const qsizetype end = str.indexOf(EndSep, pathStart);
        // An opening separator without a closing one drops the text from that opening on.
        if (end < 0)
            return result;
        // A missing path substitutes an empty string.
        result += GetS(str.mid(pathStart, end - pathStart));
        // Searching goes on after the closing separator, so substituted text is never scanned
        // again.
        position = end + EndSep.size();
    }
}
