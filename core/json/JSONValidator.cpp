/*
 * Checks a parsed value against rule objects and reports each failure, with a dotted path, through
 * an optional callback. Run first registers an optional array of definitions and then the top
 * rule, so that rules can refer to named rules through "inherit". Lookup and ForEachMapping follow
 * these inherit links and use a seen set to stop on cycles. Validate deals with missing values and
 * the required flag, then CheckKind dispatches on the rule's type to the length, range, map and
 * sequence checks. CheckEnum compares the value's string form with a list of allowed values. The
 * map and sequence checks go on after a failure so that every fault in the value is reported.
 */
#include "core/json/JSONValidator.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONTableString2.h"

#include <QSet>

namespace {

// DateTime and currency values count as numbers here, just as ints and doubles do.
bool IsNumberKind(TJSONType kind)
{
    return kind == stDouble || kind == stDateTime || kind == stCurrency || kind == stInt;
}

// A member of a rule object by its exact name; rules are not addressed by path.
IJSONObject OwnMember(const IJSONObject& rule, const QString& name)
{
    // Does not follow inherit, unlike Lookup; a rule that is not an object, or a missing member,
    // gives an empty value.
    return IsJSONObject(rule) ? rule->AsObject()->GetO(name) : IJSONObject();
}

} // namespace

TJSONValidator::TJSONValidator(const TJSONOnValidateError& callback, void* sender)
    : FCallback(callback), FSender(sender)
{}

void TJSONValidator::Report(TJSONValidateError error, const QString& path) const
{
    // With no callback, failures show up only in the boolean result.
    if (FCallback)
        FCallback(FSender, error, path);
}

bool TJSONValidator::Run(const IJSONObject& value, const IJSONObject& rules, const IJSONObject& defs)
{
    // If defs is not an array it is ignored; if it is, every entry must be an object, and the
    // first one that is not stops the run before the top rule is registered.
    if (IsJSONArray(defs)) {
        const TJSONArray& items = *defs->AsArray();
        for (int i = 0; i < items.Length(); ++i) {
            if (!IsJSONObject(items.At(i))) {
                Report(veRuleMalformated, {});
                return false;
            }
            Register(items.At(i));
        }
    }
    if (!IsJSONObject(rules)) {
        Report(veRuleMalformated, {});
        return false;
    }
    Register(rules);
    // The top level has an empty path, so members are reported as ".name" and items as "[0]".
    return Validate(value, rules, {});
}

void TJSONValidator::Register(const IJSONObject& rule)
{
    const IJSONObject name = OwnMember(rule, QStringLiteral("name"));
    // QHash::insert replaces, so a later rule with the same name overrides an earlier one.
    if (JSONIsType(name, stString))
        FNamedRules.insert(name->AsString(), rule);
    // The type and the mapping are found through Lookup, so rules nested under an inherited
    // mapping or sequence are registered as well.
    const TypeCode type = Type(rule);
    if (type == tcMap) {
        const IJSONObject mapping = Lookup(rule, QStringLiteral("mapping"));
        if (!IsJSONObject(mapping))
            return;
        for (const TJSONEntry& entry : mapping->AsObject()->AsValueArray())
            if (IsJSONObject(entry.Value))
                Register(entry.Value);
    } else if (type == tcSeq) {
        const IJSONObject sequence = Lookup(rule, QStringLiteral("sequence"));
        if (IsJSONObject(sequence))
            Register(sequence);
    }
}

IJSONObject TJSONValidator::Inherited(const IJSONObject& rule) const
{
    const IJSONObject inherit = OwnMember(rule, QStringLiteral("inherit"));
    // An unknown name gives an empty rule, which ends an inherit walk.
    return JSONIsType(inherit, stString) ? FNamedRules.value(inherit->AsString()) : IJSONObject();
}

// The member of the rule or of the rules it inherits. A rule that inherits itself
// (directly or around a loop) ends the walk instead of looping.
IJSONObject TJSONValidator::Lookup(const IJSONObject& rule, const QString& member) const
{
    QSet<const TJSONObject*> seen;
    // If A inherits B and B inherits A, the walk visits A, then B, then finds A in seen and stops.
    for (IJSONObject current = rule; current && !seen.contains(current.get()); current = Inherited(current)) {
        seen.insert(current.get());
        IJSONObject found;
        // The nearest rule that has the member wins, so a rule hides the same member of any rule
        // it inherits.
        if (IsJSONObject(current) && current->AsObject()->Find(member, found))
            return found;
    }
    return {};
}

bool TJSONValidator::Flag(const IJSONObject& rule, const QString& name) const
{
    const IJSONObject flag = Lookup(rule, name);
    if (!flag)
        return false;
    // A flag that is not a boolean is reported with the flag's name as its path and then treated
    // as false.
    if (!flag->IsType(stBoolean)) {
        Report(veRuleMalformated, name);
        return false;
    }
    return flag->AsBoolean();
}

TJSONValidator::TypeCode TJSONValidator::Type(const IJSONObject& rule) const
{
    // A missing type, a type that is not a string or an unknown type name gives tcNone, which
    // CheckKind reports as malformed.
    static const QHash<QString, TypeCode> names = {
        {QStringLiteral("str"), tcStr},       {QStringLiteral("int"), tcInt},
        {QStringLiteral("float"), tcFloat},   {QStringLiteral("number"), tcNumber},
        {QStringLiteral("text"), tcText},     {QStringLiteral("bool"), tcBool},
        {QStringLiteral("map"), tcMap},       {QStringLiteral("seq"), tcSeq},
        {QStringLiteral("scalar"), tcScalar}, {QStringLiteral("any"), tcAny},
    };
    const IJSONObject type = Lookup(rule, QStringLiteral("type"));
    if (!JSONIsType(type, stString))
        return tcNone;
    return names.value(type->AsString(), tcNone);
}

// Calls visit with each mapping object of the rule and of the rules it inherits, nearest first.
template <class Visit> void TJSONValidator::ForEachMapping(const IJSONObject& rule, Visit visit) const
{
    QSet<const TJSONObject*> seen;
    for (IJSONObject current = rule; current && !seen.contains(current.get()); current = Inherited(current)) {
        seen.insert(current.get());
        const IJSONObject mapping = OwnMember(current, QStringLiteral("mapping"));
        if (IsJSONObject(mapping))
            visit(*mapping->AsObject());
    }
}

IJSONObject TJSONValidator::MemberRule(const IJSONObject& rule, const QString& name) const
{
    IJSONObject found;
    bool searching = true;
    ForEachMapping(rule, [&](const TJSONTableString2& mapping) {
        // The searching flag keeps mappings further up the inherit chain from overwriting the
        // nearer match.
        if (searching && mapping.Find(name, found))
            searching = false;
    });
    return found;
}

bool TJSONValidator::Validate(const IJSONObject& value, const IJSONObject& rule, const QString& path) const
{
    // Only an empty pointer counts as absent here; a JSON null value goes on to the kind check.
    if (!value) {
        if (!Flag(rule, QStringLiteral("required")))
            return true;
        Report(veFieldIsRequired, path);
        return false;
    }
    // The enum check runs only after the kind check has passed.
    if (!CheckKind(value, rule, path))
        return false;
    return CheckEnum(value, rule, path);
}

bool TJSONValidator::CheckKind(const IJSONObject& value, const IJSONObject& rule, const QString& path) const
{
    const TJSONType kind = value->DataType();
    auto kindIs = [&](bool accepted) {
        if (!accepted)
            Report(veInvalidDataType, path);
        return accepted;
    };
    switch (Type(rule)) {
    case tcStr:
        if (!kindIs(kind == stString))
            return false;
        // The single & runs both checks, so a value that fails both length and range gets both
        // reports.
        return CheckLength(value->AsString().size(), rule, path) & CheckRange(value, rule, path);
    case tcInt:
        return kindIs(kind == stInt) && CheckRange(value, rule, path);
    case tcFloat:
        return kindIs(kind == stDouble || kind == stCurrency) && CheckRange(value, rule, path);
    case tcNumber:
        return kindIs(IsNumberKind(kind)) && CheckRange(value, rule, path);
    case tcBool:
        return kindIs(kind == stBoolean) && CheckRange(value, rule, path);
    case tcText:
    case tcScalar: {
        // Scalar also accepts booleans; text accepts only numbers and strings.
        const bool scalar = Type(rule) == tcScalar && kind == stBoolean;
        if (!kindIs(IsNumberKind(kind) || kind == stString || scalar))
            return false;
        // The length is measured on the value's string form, so for numbers it depends on how
        // AsString renders them.
        return CheckLength(value->AsString().size(), rule, path) & CheckRange(value, rule, path);
    }
    case tcAny:
        return true;
    case tcMap:
        // A map rule accepts null as well as an object.
        if (kind == stNull)
            return true;
        if (kind != stObject)
            break;
        return CheckMap(value, rule, path);
    case tcSeq:
        if (kind != stArray)
            break;
        return CheckSeq(value, rule, path);
    default:
        break;
    }
    // Reached for tcNone and for a map or seq rule whose value has any other kind; both are
    // reported as veRuleMalformated at the value's path.
    Report(veRuleMalformated, path);
    return false;
}

bool TJSONValidator::CheckEnum(const IJSONObject& value, const IJSONObject& rule, const QString& path) const
{
    const IJSONObject allowed = Lookup(rule, QStringLiteral("enum"));
    if (!allowed)
        return true;
    if (!allowed->IsArray()) {
        Report(veRuleMalformated, {});
        return false;
    }
    // Values are matched by their string form, so allowed items of another kind match when their
    // text is equal; empty items are skipped.
    const QString text = value->AsString();
    const TJSONArray& items = *allowed->AsArray();
    for (int i = 0; i < items.Length(); ++i)
        if (items.At(i) && items.At(i)->AsString() == text)
            return true;
    Report(veValueNotInEnum, path);
    return false;
}

bool TJSONValidator::CheckMap(const IJSONObject& value, const IJSONObject& rule, const QString& path) const
{
    bool valid = true;
    const TJSONTableString2& members = *value->AsObject();
    // Each member is checked against its rule from the nearest mapping that names it; a member
    // that no mapping names is unexpected.
    for (const TJSONEntry& member : members.AsValueArray()) {
        const QString memberPath = path + u'.' + member.Name;
        const IJSONObject memberRule = MemberRule(rule, member.Name);
        if (memberRule) {
            valid &= Validate(member.Value, memberRule, memberPath);
        } else {
            Report(veUnexpectedField, memberPath);
            valid = false;
        }
    }
    QSet<QString> checked;
    // Every mapped name missing from the value is reported, required or not; checked keeps a name
    // that repeats in inherited mappings from being reported twice.
    ForEachMapping(rule, [&](const TJSONTableString2& mapping) {
        for (const TJSONEntry& entry : mapping.AsValueArray()) {
            if (checked.contains(entry.Name) || members.Exists(entry.Name))
                continue;
            checked.insert(entry.Name);
            Report(veFieldNotFound, path + u'.' + entry.Name);
            valid = false;
        }
    });
    return valid;
}

bool TJSONValidator::CheckSeq(const IJSONObject& value, const IJSONObject& rule, const QString& path) const
{
    const TJSONArray& items = *value->AsArray();
    const IJSONObject itemRule = Lookup(rule, QStringLiteral("sequence"));
    bool valid = true;
    // Without a sequence rule the items are not checked, but the length rule still applies.
    if (itemRule && !itemRule->IsObject()) {
        Report(veRuleMalformated, path);
        valid = false;
    } else if (itemRule) {
        for (int i = 0; i < items.Length(); ++i)
            valid &= Validate(items.At(i), itemRule, path + u'[' + QString::number(i) + u']');
        valid &= CheckUniqueItems(items, itemRule, path);
        if (Type(itemRule) == tcMap)
            valid &= CheckUniqueMembers(items, itemRule, path);
    }
    // The && skips the length check once any earlier check has failed.
    return valid && CheckLength(items.Length(), rule, path);
}

bool TJSONValidator::CheckUniqueItems(const TJSONArray& items, const IJSONObject& itemRule,
                                      const QString& path) const
{
    if (!Flag(itemRule, QStringLiteral("unique")))
        return true;
    bool valid = true;
    QSet<QString> seen;
    for (int i = 0; i < items.Length(); ++i) {
        const QString text = items.At(i) ? items.At(i)->AsString() : QString();
        // Empty items and empty text are skipped, so repeated empty strings never count as
        // duplicates. Every later repeat is reported at its own index: ["a","b","a","a"] reports
        // [2] and [3].
        if (text.isEmpty())
            continue;
        if (seen.contains(text)) {
            Report(veDuplicateEntry, path + u'[' + QString::number(i) + u']');
            valid = false;
        }
        seen.insert(text);
    }
    return valid;
}

bool TJSONValidator::CheckUniqueMembers(const TJSONArray& items, const IJSONObject& itemRule,
                                        const QString& path) const
{
    bool valid = true;
    QSet<QString> names;
    // A name that is repeated further up the inherit chain is checked only once, using the nearest
    // rule's unique flag.
    ForEachMapping(itemRule, [&](const TJSONTableString2& mapping) {
        for (const TJSONEntry& entry : mapping.AsValueArray()) {
            if (names.contains(entry.Name))
                continue;
            names.insert(entry.Name);
            if (!Flag(entry.Value, QStringLiteral("unique")))
                continue;
            QSet<QString> seen;
            for (int i = 0; i < items.Length(); ++i) {
                // Items that are not objects have no members to compare and are skipped.
                if (!IsJSONObject(items.At(i)))
                    continue;
                const IJSONObject member = items.At(i)->AsObject()->GetO(entry.Name);
                const QString text = member ? member->AsString() : QString();
                if (text.isEmpty())
                    continue;
                if (seen.contains(text)) {
                    Report(veDuplicateEntry,
                           path + u'[' + QString::number(i) + QStringLiteral("].") + entry.Name);
                    valid = false;
                }
                seen.insert(text);
            }
        }
    });
    return valid;
}

bool TJSONValidator::CheckLength(qint64 count, const IJSONObject& rule, const QString& path) const
{
    const IJSONObject length = Lookup(rule, QStringLiteral("length"));
    if (!length)
        return true;
    if (!length->IsObject()) {
        Report(veRuleMalformated, {});
        return false;
    }
    const TJSONTableString2& bounds = *length->AsObject();
    bool valid = true;
    auto fails = [&](const char* name, auto failsFor) {
        IJSONObject bound;
        // Bounds are read as integers; a bound that is missing or stored empty is ignored.
        if (bounds.Find(QString::fromLatin1(name), bound) && bound && failsFor(bound->AsInteger())) {
            Report(veInvalidLength, path);
            valid = false;
        }
    };
    // With min 2 and max 5, a count of 1 fails min and 5 passes max; maxex 5 would reject 5.
    fails("min", [&](qint64 b) { return count < b; });
    fails("max", [&](qint64 b) { return count > b; });
    fails("minex", [&](qint64 b) { return count <= b; });
    fails("maxex", [&](qint64 b) { return count >= b; });
    return valid;
}

bool TJSONValidator::CheckRange(const IJSONObject& value, const IJSONObject& rule, const QString& path) const
{
    const IJSONObject range = Lookup(rule, QStringLiteral("range"));
    if (!range)
        return true;
    if (!range->IsObject()) {
        Report(veRuleMalformated, {});
        return false;
    }
    const TJSONTableString2& bounds = *range->AsObject();
    bool valid = true;
    auto fails = [&](const char* name, auto failsFor) {
        IJSONObject bound;
        if (!bounds.Find(QString::fromLatin1(name), bound) || !bound)
            return;
        // The bound is compared with the value, so cpGreat means the bound is larger: with min 10
        // and value 7, min fails. Pairs that cannot be compared (cpError) are not reported.
        const TJSONCompareResult order = bound->Compare(value);
        if (order != cpError && failsFor(order)) {
            Report(veInvalidRange, path);
            valid = false;
        }
    };
    fails("min", [](TJSONCompareResult r) { return r == cpGreat; });
    fails("max", [](TJSONCompareResult r) { return r == cpLess; });
    fails("minex", [](TJSONCompareResult r) { return r == cpEqu || r == cpGreat; });
    fails("maxex", [](TJSONCompareResult r) { return r == cpLess || r == cpEqu; });
    return valid;
}

bool TJSONObject::Validate(const IJSONObject& rules, const IJSONObject& defs,
                           const TJSONOnValidateError& callback, void* sender)
{
    TJSONValidator validator(callback, sender);
    // Checks this value itself against the given rules.
    return validator.Run(Self(), rules, defs);
}

bool TJSONObject::Validate(const QString& rules, const QString& defs, const TJSONOnValidateError& callback,
                           void* sender)
{
    // Both texts are parsed first and then checked exactly as parsed rule objects would be.
    return Validate(ParseJSON(rules), ParseJSON(defs), callback, sender);
}
