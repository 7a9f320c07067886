/*
 * Declares a validator that checks a JSON value against a rule tree that is itself JSON, with a
 * separate object of definitions, through Run. Validate and every Check method share one shape:
 * they take the value, the rule and a path string and return a bool, while Report takes an error
 * and a path. The callback and sender given to the constructor are kept in FCallback and FSender
 * for the object's lifetime. FNamedRules maps names to rule objects.
 */
#pragma once

#include "core/json/JSONObject.h"

#include <QHash>

// Checks a value against rules that are themselves JSON; each violation goes to the
// callback with the path of the offending place.
class TJSONValidator
{
public:
    // The callback and sender are stored as given; sender is an untyped pointer the validator does
    // not own.
    TJSONValidator(const TJSONOnValidateError& callback, void* sender);

    // Value, rules and definitions are all taken as JSON objects by reference.
    bool Run(const IJSONObject& value, const IJSONObject& rules, const IJSONObject& defs);

private:
    enum TypeCode
    {
        tcNone = 0,
        tcStr = 1,
        tcInt = 2,
        tcFloat = 3,
        tcNumber = 4,
        // No enumerator has the value 5.
        tcText = 6,
        tcBool = 7,
        tcMap = 8,
        tcSeq = 9,
        tcScalar = 10,
        tcAny = 11
    };

    void Report(TJSONValidateError error, const QString& path) const;
    void Register(const IJSONObject& rule);
    IJSONObject Inherited(const IJSONObject& rule) const;
    IJSONObject Lookup(const IJSONObject& rule, const QString& member) const;
    bool Flag(const IJSONObject& rule, const QString& name) const;
    TypeCode Type(const IJSONObject& rule) const;
    template <class Visit> void ForEachMapping(const IJSONObject& rule, Visit visit) const;
    IJSONObject MemberRule(const IJSONObject& rule, const QString& name) const;

    bool Validate(const IJSONObject& value, const IJSONObject& rule, const QString& path) const;
    bool CheckKind(const IJSONObject& value, const IJSONObject& rule, const QString& path) const;
    bool CheckEnum(const IJSONObject& value, const IJSONObject& rule, const QString& path) const;
    bool CheckMap(const IJSONObject& value, const IJSONObject& rule, const QString& path) const;
    bool CheckSeq(const IJSONObject& value, const IJSONObject& rule, const QString& path) const;
    // Takes the item rule as well as the items, so uniqueness is checked against what that rule
    // allows.
    bool CheckUniqueItems(const TJSONArray& items, const IJSONObject& itemRule, const QString& path) const;
    bool CheckUniqueMembers(const TJSONArray& items, const IJSONObject& itemRule, const QString& path) const;
    // Works on a plain count, so it can serve any size measured elsewhere.
    bool CheckLength(qint64 count, const IJSONObject& rule, const QString& path) const;
    bool CheckRange(const IJSONObject& value, const IJSONObject& rule, const QString& path) const;

    TJSONOnValidateError FCallback;
    void* FSender;
    // Keyed by string; Register is the only declared method taking a single rule that could fill
    // it.
    QHash<QString, IJSONObject> FNamedRules;
};
