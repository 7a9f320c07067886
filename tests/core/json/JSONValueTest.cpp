/*
 * Exercises the JSON value type through its public calls. It covers typed reads that convert
 * between kinds, dotted and indexed paths for reading, writing and deleting, member order, array
 * slots and packing, merge, compare, deep clone, values that contain themselves, enumeration and
 * array walks, callable members, placeholder formatting and defaults for empty text. A separate
 * group makes values on one thread and releases them on another. Further groups show what a path
 * string addresses.
 */
#include "core/json/ObjectJSON.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Reads member names through the entry list, so the result shows the stored order rather than any
// lookup order.
QStringList MemberNames(const IJSONObject& object)
{
    QStringList names;
    for (const TJSONEntry& entry : object->AsObject()->AsValueArray())
        names << entry.Name;
    return names;
}

TEST(JSONValue, TypedReadsConvertBetweenKinds)
{
    struct Case
    {
        IJSONObject value;
        bool asBoolean;
        qint64 asInteger;
        double asDouble;
        qint64 asCurrencyScaled;
    };
    // Currency holds a scaled count of ten-thousandths, so 2.5 is 25000. Doubles and currency
    // round to integer half to even (2.5 gives 2, 3.5 gives 4), while the date 2.9 truncates to 2
    // and 1e300 saturates at the qint64 maximum. Strings parse per target: "  -42" is an integer
    // but gives double 0, "4.2" gives integer 0, and "1e3" reads only as currency, 1000 times
    // 10000. Any non-empty string, even "false", is true.
    const Case cases[] = {
        {TJSONObject::Create(stNull), false, 0, 0, 0},
        {TJSONObject::CreateB(true), true, 1, 1, 10000},
        {TJSONObject::CreateD(2.5), true, 2, 2.5, 25000},
        {TJSONObject::CreateD(3.5), true, 4, 3.5, 35000},
        {TJSONObject::CreateD(1e300), true, std::numeric_limits<qint64>::max(), 1e300,
         std::numeric_limits<qint64>::max()},
        {TJSONObject::CreateDT(2.9), true, 2, 2.9, 29000},
        {TJSONObject::CreateC({25000}), true, 2, 2.5, 25000},
        {TJSONObject::CreateC({35000}), true, 4, 3.5, 35000},
        {TJSONObject::CreateI(-7), true, -7, -7, -70000},
        {TJSONObject::CreateS("42"), true, 42, 42, 420000},
        {TJSONObject::CreateS("  -42"), true, -42, 0, -420000},
        {TJSONObject::CreateS("4.2"), true, 0, 4.2, 42000},
        {TJSONObject::CreateS("-2.5"), true, 0, -2.5, -25000},
        {TJSONObject::CreateS("1e3"), true, 0, 0, 10000000},
        {TJSONObject::CreateS("false"), true, 0, 0, 0},
        {TJSONObject::CreateS(""), false, 0, 0, 0},
        {NewJSONObject(), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const QString shown = c.value->AsJSON();
        EXPECT_EQ(c.value->AsBoolean(), c.asBoolean) << qPrintable(shown);
        EXPECT_EQ(c.value->AsInteger(), c.asInteger) << qPrintable(shown);
        EXPECT_DOUBLE_EQ(c.value->AsDouble(), c.asDouble) << qPrintable(shown);
        EXPECT_EQ(c.value->AsCurrency().Scaled, c.asCurrencyScaled) << qPrintable(shown);
    }
}

// Only a string yields its raw text, with no quotes or escapes. Every other kind gives its compact
// JSON, except null, which gives empty text.
TEST(JSONValue, AsStringIsTheCompactTextForEveryKindButText)
{
    const IJSONObject object = NewJSONObject();
    object->PutI("a", 1);
    EXPECT_EQ(object->AsString(), R"({"a":1})");
    EXPECT_EQ(TJSONObject::CreateB(true)->AsString(), "true");
    EXPECT_EQ(TJSONObject::CreateDT(delphi::EncodeDate(2024, 3, 5))->AsString(), R"("2024-03-05")");
    EXPECT_EQ(TJSONObject::CreateS("a\"b")->AsString(), "a\"b");
    EXPECT_EQ(TJSONObject::Create(stNull)->AsString(), "");
}

TEST(JSONValue, VariantsMapToKinds)
{
    EXPECT_EQ(TJSONObject::CreateV(delphi::Variant(quint8(5)))->DataType(), stInt);
    EXPECT_EQ(TJSONObject::CreateV(delphi::Variant(true))->DataType(), stBoolean);
    EXPECT_EQ(TJSONObject::CreateV(delphi::Variant(1.5))->DataType(), stDouble);
    // A currency variant of 15000 units is written as 1.5, and a null variant becomes an empty
    // string rather than JSON null.
    EXPECT_EQ(TJSONObject::CreateV(delphi::Variant::FromCurrencyUnits(15000))->AsJSON(), "1.5");
    EXPECT_EQ(TJSONObject::CreateV(delphi::Variant::FromDate(delphi::EncodeDate(2024, 1, 2)))->DataType(),
              stDateTime);
    EXPECT_EQ(TJSONObject::CreateV(delphi::Variant::Null())->AsJSON(), R"("")");
    EXPECT_EQ(TJSONObject::CreateI(5)->AsVariant(), delphi::Variant(qint64(5)));
    EXPECT_TRUE(TJSONObject::Create(stNull)->AsVariant().isNull());
    // A structured value seen as a variant carries its JSON text.
    EXPECT_EQ(ParseJSON("[1]")->AsVariant().toString(), "[1]");
}

TEST(JSONValue, DateTextReadsPositionallyOrAsIso8601)
{
    EXPECT_DOUBLE_EQ(JSONStrToDate("2024/02/29"), delphi::EncodeDate(2024, 2, 29));
    EXPECT_DOUBLE_EQ(JSONStrToDate("2024-03-05T12:00:00Z"), delphi::EncodeDate(2024, 3, 5) + 0.5);
    // The offset is subtracted, so 14:30 at +02:30 lands on 12:00 UTC, the same instant as the Z
    // form above.
    EXPECT_DOUBLE_EQ(JSONStrToDate("2024-03-05T14:30:00+02:30"), delphi::EncodeDate(2024, 3, 5) + 0.5);
    // Fractional seconds are kept: 06:00 is 0.25 of a day, plus half a second over 86400.
    EXPECT_DOUBLE_EQ(JSONStrToDate("2024-03-05T06:00:00.5"),
                     delphi::EncodeDate(2024, 3, 5) + 0.25 + 0.5 / 86400);
    // A month out of range, 29 February in a non-leap year, and text that is not a date all throw
    // EConvertError.
    EXPECT_THROW(JSONStrToDate("2024-13-01"), EConvertError);
    EXPECT_THROW(JSONStrToDate("2023-02-29"), EConvertError);
    EXPECT_THROW(JSONStrToDate("yesterday"), EConvertError);
    // AsDateTime does not throw for such text and gives 0 instead.
    EXPECT_DOUBLE_EQ(TJSONObject::CreateS("yesterday")->AsDateTime(), 0);
}

TEST(JSONValue, PathReadsGiveEmptyValuesOrDefaults)
{
    const IJSONObject object = ParseJSON(R"({"a":{"b":5},"x":3,"s":"42","five":5})");
    EXPECT_EQ(object->GetI("a.b"), 5);
    // A missing member and a path through a scalar both give an empty reference rather than
    // throwing.
    EXPECT_FALSE(object->GetO("a.c"));
    EXPECT_FALSE(object->GetO("x.y"));
    // Typed reads of a missing path fall back to the empty value of their type. GetSDefault
    // substitutes its default only when the member is missing, so the number at five still comes
    // back as text.
    EXPECT_EQ(object->GetS("missing"), "");
    EXPECT_EQ(object->GetI("missing"), 0);
    EXPECT_FALSE(object->GetB("missing"));
    EXPECT_EQ(object->GetSDefault("missing", "d"), "d");
    EXPECT_EQ(object->GetSDefault("five", "d"), "5");
    EXPECT_EQ(object->GetI("s"), 42);
    // GetN returns a null-kind value rather than an empty reference.
    EXPECT_EQ(object->GetN("missing")->DataType(), stNull);
    // _hasObject and _hasArray test the kind found at the path; _hasValue holds for the integer at
    // x.
    EXPECT_TRUE(object->_hasObject("a"));
    EXPECT_FALSE(object->_hasArray("a"));
    EXPECT_TRUE(object->_hasValue("x"));
}

TEST(JSONValue, PathWritesCreateIntermediateObjectsOnly)
{
    const IJSONObject object = NewJSONObject();
    // Missing levels are created as objects.
    object->PutS("a.b.c", "x");
    EXPECT_EQ(object->AsJSON(), R"({"a":{"b":{"c":"x"}}})");

    const IJSONObject text = ParseJSON(R"({"a":"t"})");
    // A scalar in the way is neither replaced nor written through, so the write has no effect.
    text->PutS("a.b", "x");
    EXPECT_EQ(text->AsJSON(), R"({"a":"t"})");

    const IJSONObject forced = NewJSONObject();
    // ForcePath builds the same chain of objects but ends it with an empty value of the given
    // kind.
    forced->ForcePath("a.b", stArray);
    EXPECT_EQ(forced->AsJSON(), R"({"a":{"b":[]}})");
}

TEST(JSONValue, PathWritesIntoArrays)
{
    const IJSONObject object = ParseJSON(R"({"list":[1,2]})");
    object->PutI("list[0]", 7);
    EXPECT_EQ(object->AsJSON(), R"({"list":[7,2]})");
    // An empty index appends.
    object->PutI("list[]", 8);
    EXPECT_EQ(object->AsJSON(), R"({"list":[7,2,8]})");
    // An index past the end pads with nulls: length 3 grows to 6, with slots 3 and 4 null.
    object->PutI("list[5]", 9);
    EXPECT_EQ(object->AsJSON(), R"({"list":[7,2,8,null,null,9]})");
    EXPECT_EQ(object->GetI("list[1]"), 2);
    // A plain write to the name replaces the whole array.
    object->PutI("list", 1);
    EXPECT_EQ(object->AsJSON(), R"({"list":1})");
}

TEST(JSONValue, DeleteRemovesAndReturnsTheAddressedPlace)
{
    const IJSONObject object = ParseJSON(R"({"a":1,"list":[1,2,3],"b":2})");
    // Delete returns the removed value. Here it is the middle item, so [1,2,3] becomes [1,3].
    EXPECT_EQ(object->Delete("list[1]")->AsInteger(), 2);
    // A negative index or a missing name removes nothing and returns an empty reference.
    EXPECT_FALSE(object->Delete("list[-1]"));
    EXPECT_EQ(object->Delete("a")->AsInteger(), 1);
    EXPECT_FALSE(object->Delete("missing"));
    EXPECT_EQ(object->AsJSON(), R"({"list":[1,3],"b":2})");
}

TEST(JSONValue, MembersKeepInsertionOrderAndExactNames)
{
    const IJSONObject object = NewJSONObject();
    object->PutI("a", 1);
    object->PutI("b", 2);
    object->PutI("c", 3);
    // Writing an existing name replaces its value in place, so a stays first.
    object->PutI("a", 4);
    object->PutI("Name", 5);
    // Names are case-sensitive, so Name and name are separate members.
    object->PutI("name", 6);
    EXPECT_EQ(MemberNames(object), QStringList({"a", "b", "c", "Name", "name"}));
    EXPECT_EQ(object->GetI("a"), 4);

    // Beyond a handful of members lookup goes through the hash; removal keeps it right.
    for (int i = 0; i < 40; ++i)
        object->AsObject()->PutI(QString::number(i), i);
    // The removal has to update the stored order as well as the lookup. Afterwards the names read
    // a, c, Name, name, followed by the forty numbered members.
    object->AsObject()->Remove("b");
    EXPECT_EQ(object->AsObject()->GetI("39"), 39);
    EXPECT_EQ(object->AsObject()->GetI("c"), 3);
    EXPECT_FALSE(object->AsObject()->Exists("b"));
    EXPECT_EQ(object->AsObject()->GetNames()->AsJSON().left(22), R"(["a","c","Name","name")");
}

TEST(JSONValue, ArrayItemListKeepsEmptySlots)
{
    const IJSONObject value = NewJSONArray();
    TJSONArray& items = *value->AsArray();
    // Writing at index 5 of an empty array fills slots 0 to 4 with empty references, which read as
    // empty.
    items.PutO(5, TJSONObject::CreateI(1));
    EXPECT_EQ(items.Length(), 6);
    EXPECT_FALSE(items.GetO(0));
    EXPECT_FALSE(items.GetO(-1));
    // The negative index stores nothing. Pack then drops the empty slots, leaving only the value
    // that was at 5.
    items.PutO(-1, TJSONObject::CreateI(2));
    value->Pack();
    EXPECT_EQ(value->AsJSON(), "[1]");

    items.Add(qint64(2));
    items.Add(3);
    // Insert at 0 shifts every item up by one.
    items.Insert(0, TJSONObject::CreateS("v"));
    EXPECT_EQ(value->AsJSON(), R"(["v",1,2,3])");
    EXPECT_FALSE(items.Delete(-1));
    EXPECT_EQ(items.Delete(1)->AsInteger(), 1);
    EXPECT_EQ(value->AsJSON(), R"(["v",2,3])");
}

TEST(JSONValue, MergeCopiesMembersOfTheSameKind)
{
    const IJSONObject target = ParseJSON(R"({"b":{"d":3}})");
    const IJSONObject source = ParseJSON(R"({"a":1,"b":{"c":2}})");
    // Members missing from the target are appended in source order. An object present on both
    // sides is merged recursively, so b keeps d and gains c.
    target->Merge(source, false);
    EXPECT_EQ(target->AsJSON(), R"({"b":{"d":3,"c":2},"a":1})");
    // Merged values are copies, so changing the source afterwards leaves the target unchanged.
    source->PutI("a", 5);
    EXPECT_EQ(target->GetI("a"), 1);

    const IJSONObject items = ParseJSON("[1,{\"x\":1},3]");
    // Arrays merge by index: the scalar at 0 is replaced, the object at 1 is merged, and the
    // target's longer tail is kept. The source may also be given as JSON text.
    items->Merge(QStringLiteral("[9,{\"y\":2}]"));
    EXPECT_EQ(items->AsJSON(), R"([9,{"x":1,"y":2},3])");

    const IJSONObject unchanged = ParseJSON("[1]");
    // An object merged into an array changes nothing.
    unchanged->Merge(ParseJSON("{}"));
    EXPECT_EQ(unchanged->AsJSON(), "[1]");
}

TEST(JSONValue, CompareByKindPair)
{
    struct Case
    {
        IJSONObject left;
        IJSONObject right;
        TJSONCompareResult result;
    };
    // Numeric kinds compare by value, with true as 1 and currency by its amount. The string abc is
    // greater than 1, and two strings compare case-sensitively, so "B" is below "a". An object, an
    // array or an empty reference gives cpError.
    const Case cases[] = {
        {TJSONObject::CreateI(2), TJSONObject::CreateD(2.0), cpEqu},
        {TJSONObject::CreateB(true), TJSONObject::CreateI(2), cpLess},
        {TJSONObject::CreateC({15000}), TJSONObject::CreateI(1), cpGreat},
        {TJSONObject::CreateS("abc"), TJSONObject::CreateI(1), cpGreat},
        {TJSONObject::CreateS("5"), TJSONObject::CreateS("x"), cpLess},
        {TJSONObject::CreateS("B"), TJSONObject::CreateS("a"), cpLess},
        {NewJSONObject(), TJSONObject::CreateI(1), cpError},
        {TJSONObject::CreateI(1), NewJSONArray(), cpError},
        {TJSONObject::CreateI(1), nullptr, cpError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.left->Compare(c.right), c.result) << qPrintable(c.left->AsJSON());
    // Compare also takes its right side as text, and the int 3 equals the text 3.
    EXPECT_EQ(TJSONObject::CreateI(3)->Compare(QStringLiteral("3")), cpEqu);
}

TEST(JSONValue, CloneIsDeep)
{
    const IJSONObject original = ParseJSON(R"({"a":[1,{"b":2}],"c":"x"})");
    original->AsObject()->PutO("empty", nullptr);
    const IJSONObject copy = original->Clone();
    // Changing the original's nested object afterwards must not show up in the copy.
    original->PutI("a[1].b", 3);
    // A member holding an empty reference survives cloning and is written as null.
    EXPECT_EQ(copy->AsJSON(), R"({"a":[1,{"b":2}],"c":"x","empty":null})");
    EXPECT_TRUE(copy->AsObject()->Exists("empty"));
}

TEST(JSONValue, ValueInsideItselfCanBeClearedWrittenAndCloned)
{
    const IJSONObject object = NewJSONObject();
    object->PutI("a", 1);
    // The object now contains itself. Writing and cloning print that member as null, and
    // Clear(true) then empties the object.
    object->PutO("self", object);
    EXPECT_EQ(object->AsJSON(), R"({"a":1,"self":null})");
    EXPECT_EQ(object->Clone()->AsJSON(), R"({"a":1,"self":null})");
    object->Clear(true);
    EXPECT_EQ(object->AsJSON(), "{}");

    const IJSONObject items = NewJSONArray();
    items->AsArray()->Add(items);
    // Slot 0 holds the array itself, slots 1 and 2 are empty and slot 3 holds 1. Pack(true) drops
    // the empty slots but keeps the self slot, which is written as null.
    items->AsArray()->PutO(3, TJSONObject::CreateI(1));
    items->Pack(true);
    EXPECT_EQ(items->AsJSON(), "[null,1]");
    items->Clear(true);
}

TEST(JSONValue, ClearKeepsTheKind)
{
    const IJSONObject text = TJSONObject::CreateS("x");
    // Clear resets the value but keeps its kind: a string becomes empty text and an integer
    // becomes 0.
    text->Clear();
    EXPECT_EQ(text->DataType(), stString);
    EXPECT_EQ(text->AsString(), "");
    const IJSONObject number = TJSONObject::CreateI(5);
    number->Clear();
    EXPECT_EQ(number->AsInteger(), 0);
}

TEST(JSONValue, EnumerationAndArrayWalks)
{
    const IJSONObject object = ParseJSON(R"({"a":1,"b":2})");
    // Enumerating an object yields member values in order, while a scalar yields nothing.
    TJSONEnumerator members = object->GetEnumerator();
    QStringList seen;
    while (members.MoveNext())
        seen << members.Current()->AsString();
    EXPECT_EQ(seen, QStringList({"1", "2"}));
    TJSONEnumerator scalar = TJSONObject::CreateI(1)->GetEnumerator();
    EXPECT_FALSE(scalar.MoveNext());

    const IJSONObject items = ParseJSON("[1,2,3,4]");
    int visited = 0;
    // Setting goOn to false stops the walk, so only two of the four items are visited.
    items->ForEachInArray([&](const IJSONObject&, bool& goOn) { goOn = ++visited < 2; });
    EXPECT_EQ(visited, 2);
    // Setting change to 2 removes the current item, so the odd numbers drop out of [1,2,3,4].
    items->ForEachInArrayChange([](IJSONObject& item, bool&, int& change) {
        if (item->AsInteger() % 2 == 1)
            change = 2;
    });
    EXPECT_EQ(items->AsJSON(), "[2,4]");
}

TEST(JSONValue, MethodsAreCalledThroughPaths)
{
    const IJSONObject object = NewJSONObject();
    object->PutI("base", 10);
    // PutM stores a callable member that receives the owning object, the parameters and a result
    // slot to fill.
    object->PutM("add", [](const IJSONObject& self, const IJSONObject& params, IJSONObject& result) {
        qint64 sum = self->GetI("base");
        if (IsJSONArray(params))
            for (int i = 0; i < params->AsArray()->Length(); ++i)
                sum += params->AsArray()->GetI(i);
        else if (params)
            sum += params->AsInteger();
        result = TJSONObject::CreateI(sum);
    });
    EXPECT_EQ(object->call("add", TJSONObject::CreateI(5))->AsInteger(), 15);
    // call accepts parameters as a value or as text; the text 7 gives 10 plus 7.
    EXPECT_EQ(object->call("add", QStringLiteral("7"))->AsInteger(), 17);
    // A path that ends in a call with arguments invokes the method: (1,2) adds 3 to base and gives
    // 13.
    EXPECT_EQ(object->GetI("add(1,2)"), 13);
    EXPECT_EQ(object->GetI("add(4)"), 14);
    // Method members are left out of the JSON text.
    EXPECT_EQ(object->AsJSON(), R"({"base":10})");
    // Calling a member that holds no method gives an empty reference.
    EXPECT_FALSE(object->GetO("base(1)"));
}

TEST(JSONValue, FormatFillsPlaceholdersFromPaths)
{
    const IJSONObject object = ParseJSON(R"({"name":"Ann","n":{"x":3}})");
    EXPECT_EQ(object->Format("Hi %name%, %n.x%!"), "Hi Ann, 3!");
    // The delimiters can be given explicitly; the default is % on both sides.
    EXPECT_EQ(object->Format("a <name> b", "<", ">"), "a Ann b");
    // A placeholder with no closing delimiter is dropped together with the rest of the text.
    EXPECT_EQ(object->Format("cut %name"), "cut ");
    // An empty opening delimiter leaves the text unchanged.
    EXPECT_EQ(object->Format("same", "", "%"), "same");
}

TEST(JSONValue, ParseJSONOrDefaultByKind)
{
    IJSONObject value;
    // Empty text yields an empty value of the chosen kind: 0 gives an object, 1 an array and 2 a
    // string, while 3 reports failure.
    EXPECT_TRUE(ParseJSONOrDefault("", value, 0));
    EXPECT_EQ(value->AsJSON(), "{}");
    EXPECT_TRUE(ParseJSONOrDefault("", value, 1));
    EXPECT_EQ(value->AsJSON(), "[]");
    EXPECT_TRUE(ParseJSONOrDefault("", value, 2));
    EXPECT_EQ(value->DataType(), stString);
    EXPECT_FALSE(ParseJSONOrDefault("", value, 3));
    // Non-empty text is parsed whatever kind is asked for.
    EXPECT_TRUE(ParseJSONOrDefault("[1]", value, 0));
    EXPECT_EQ(value->AsJSON(), "[1]");
}

} // namespace

namespace {

// Values take their memory from per-thread lists; a value may be made on one thread,
// released on another, and outlive both.
TEST(JSONValue, ValuesOutliveTheThreadsThatMadeAndReleasedThem)
{
    auto textOf = [](int i) {
        return QStringLiteral(R"({"id":%1,"tags":["a","b"],"at":{"x":%1.5}})").arg(i);
    };
    std::vector<IJSONObject> kept;
    std::vector<IJSONObject> handedOn;
    // The maker keeps every third value, hands on the next one, and drops the rest while still on
    // its own thread.
    std::thread maker([&] {
        for (int i = 0; i < 3000; ++i) {
            IJSONObject value = ParseJSON(textOf(i));
            if (i % 3 == 0)
                kept.push_back(std::move(value));
            else if (i % 3 == 1)
                handedOn.push_back(std::move(value));
        }
    });
    maker.join();
    // The handed-on values are released on a second thread, after the maker has ended.
    std::thread releaser([&] { handedOn.clear(); });
    releaser.join();
    std::vector<IJSONObject> later;
    // New values are made on the test thread after both other threads have ended. Each kept value
    // and each new value must still print its own text.
    for (int i = 0; i < 3000; ++i)
        later.push_back(ParseJSON(textOf(-i)));
    for (size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(kept[k]->AsJSON(), textOf(int(k) * 3));
    for (size_t k = 0; k < later.size(); ++k)
        EXPECT_EQ(later[k]->AsJSON(), textOf(-int(k)));
}

TEST(JSONPath, WhatAPathAddresses)
{
    const IJSONObject object =
        ParseJSON(R"({"a":{"b":[1,{"c":"x"}]},"null.x":1,"1a":2,"list":[5,6],"sp ace":3,"\u00e9t\u00e9":4})");
    struct Case
    {
        const char* path;
        const char* value;
    };
    // In-range indexes, names and nested paths resolve. An index past the end, a name applied to
    // an array, an index applied to an object, an unclosed bracket, and a name with a space all
    // give nothing. An empty or non-numeric index reads the last item, and a space before the
    // closing bracket is allowed. Text that reads as a JSON literal comes back as that literal,
    // while null.x and 1a reach the members with those names.
    const Case cases[] = {
        {"a.b[1].c", R"("x")"}, {"a.b[0]", "1"},   {"a.b[9]", "<nil>"}, {"a.b[x]", R"({"c":"x"})"},
        {"null.x", "1"},        {"1a", "2"},       {"list[]", "6"},     {R"("quoted")", R"("quoted")"},
        {"[1,2]", "[1,2]"},     {"null", "null"},  {"a.b.c", "<nil>"},  {"sp ace", "<nil>"},
        {"\u00e9t\u00e9", "4"}, {"list[1 ]", "6"}, {"list[1", "<nil>"}, {"a[0]", "<nil>"},
    };
    for (const Case& c : cases) {
        const IJSONObject found = object->GetO(QString::fromUtf8(c.path));
        EXPECT_EQ(found ? found->AsJSON() : QStringLiteral("<nil>"), QString::fromUtf8(c.value)) << c.path;
    }
}

TEST(JSONPath, PathsAgainstAnArrayTakeNumbersAsIndexes)
{
    const IJSONObject items = ParseJSON("[10,20,30]");
    // Against an array, a bare number is an index. 3 is one past the end, so writing there appends
    // 40, and deleting 0 shifts the rest down.
    EXPECT_EQ(items->GetI("1"), 20);
    items->PutI("3", 40);
    EXPECT_EQ(items->Delete("0")->AsInteger(), 10);
    EXPECT_EQ(items->AsJSON(), "[20,30,40]");
}

TEST(JSONPath, ArraysCreatedThroughPaths)
{
    const IJSONObject object = NewJSONObject();
    // GetAC creates the array when it is missing, so both adds reach the same array; GetA does not
    // create one.
    object->GetAC("list")->Add(1);
    object->GetAC("list")->Add(2);
    EXPECT_EQ(object->AsJSON(), R"({"list":[1,2]})");
    EXPECT_FALSE(object->GetA("missing"));
    // An empty index followed by a name appends a new object and sets the member on it.
    object->PutS("list[].name", "n");
    EXPECT_EQ(object->AsJSON(), R"({"list":[1,2,{"name":"n"}]})");
    object->PutV("v", delphi::Variant(true));
    EXPECT_TRUE(object->GetV("v").toBool());
    // GetV of a missing path gives a null variant.
    EXPECT_TRUE(object->GetV("missing").isNull());
    // PutN with an empty reference stores a null-kind value.
    object->PutN("n", nullptr);
    EXPECT_EQ(object->GetO("n")->DataType(), stNull);
}

} // namespace
