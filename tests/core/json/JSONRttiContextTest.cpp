/*
 * Tests TJSONRttiContext, which converts registered C++ objects into JSON trees and back, using
 * type records built with TJSONRttiBuilder. TNode, TPoint and TAccount register their fields once,
 * in function-local statics. TAccount adds a base class, a secret, a date, an enumeration,
 * containers, a nested record, an owned child and a class reference. The fixture registers
 * TAccount, and through it TNode, before each test, so qualified names such as Tests.TAccount can
 * be found. The cases cover member order, shared and cyclic references, secret masking,
 * unregistered classes, and the accepted forms of scalar, GUID, date and array values.
 */
#include "core/json/JSONRttiContext.h"

#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONTableString2.h"

#include <gtest/gtest.h>

namespace {

// Its type record is built from the last member, clBlue, which makes 0 to 2 the valid ordinals, as
// the enumeration test shows.
enum TColour
{
    clRed,
    clGreen,
    clBlue
};

struct TPoint
{
    int X = 0;
    int Y = 0;
};

class TNode
{
public:
    virtual ~TNode() = default;
    QString FName;
    int FCount = 0;
    TNode* FNext = nullptr;

    // The static builds the record once, on the first call. Fields are recorded in the order
    // written, which is also the order of the JSON members.
    static const TJSONRttiType* Type()
    {
        static const TJSONRttiType* type =
            TJSONRttiBuilder<TNode>(QStringLiteral("Tests"), QStringLiteral("TNode"))
                .Field(QStringLiteral("FName"), &TNode::FName)
                .Field(QStringLiteral("FCount"), &TNode::FCount)
                .Field(QStringLiteral("FNext"), &TNode::FNext)
                .Register();
        return type;
    }
};

const TJSONRttiType* ColourType()
{
    static const TJSONRttiType* type = TJSONRttiType::MakeEnumeration(QStringLiteral("TColour"), clBlue);
    return type;
}

const TJSONRttiType* PointType()
{
    static const TJSONRttiType* type =
        TJSONRttiBuilder<TPoint>(QStringLiteral("Tests"), QStringLiteral("TPoint"))
            .Field(QStringLiteral("X"), &TPoint::X)
            .Field(QStringLiteral("Y"), &TPoint::Y)
            .Register();
    return type;
}

class TAccount : public TNode
{
public:
    QString FPassword;
    QUuid FId;
    double FWhen = 0;
    TColour FColour = clRed;
    std::vector<int> FScores;
    TPoint FOrigin;
    std::shared_ptr<TNode> FChild;
    const TJSONRttiType* FKind = nullptr;

    static const TJSONRttiType* Type()
    {
        // Makes sure TNode's record exists before Inherits<TNode> and MakeClassRef(TNode::Type())
        // use it.
        TNode::Type();
        // jfSecret makes writing mask the field and makes reading leave the target's value alone.
        // The third argument supplies the JSON form where the C++ type alone does not decide it,
        // such as a double read as a date or an int read as TColour.
        static const TJSONRttiType* type =
            TJSONRttiBuilder<TAccount>(QStringLiteral("Tests"), QStringLiteral("TAccount"))
                .Inherits<TNode>()
                .Field(QStringLiteral("FPassword"), &TAccount::FPassword, nullptr, jfSecret)
                .Field(QStringLiteral("FId"), &TAccount::FId)
                .Field(QStringLiteral("FWhen"), &TAccount::FWhen, JSONTypeInfo::DateTime())
                .Field(QStringLiteral("FColour"), &TAccount::FColour, ColourType())
                .Field(QStringLiteral("FScores"), &TAccount::FScores)
                .Field(QStringLiteral("FOrigin"), &TAccount::FOrigin, PointType())
                .Field(QStringLiteral("FChild"), &TAccount::FChild)
                .Field(QStringLiteral("FKind"), &TAccount::FKind, TJSONRttiType::MakeClassRef(TNode::Type()))
                .Register();
        return type;
    }
};

// Never registered: JSON can neither name it nor have it made.
class TStranger : public TNode
{
};

// Polymorphic, but never registered, so the context has no record for it at all.
class TLoose
{
public:
    virtual ~TLoose() = default;
};

class JSONRttiContextTest : public ::testing::Test
{
protected:
    void SetUp() override { TAccount::Type(); }

    TJSONRttiContext ctx;
};

// An unset pointer still appears as a member holding null, so Exists is true while GetO returns
// nothing.
TEST_F(JSONRttiContextTest, ObjectBecomesMembersNamedAfterItsFields)
{
    TNode node;
    node.FName = QStringLiteral("x");
    node.FCount = 2;
    const IJSONObject json = ObjectToJSON(&node);
    EXPECT_EQ(json->AsJSON(), QStringLiteral("{\"FName\":\"x\",\"FCount\":2,\"FNext\":null}"));
    EXPECT_TRUE(json->AsObject()->Exists(QStringLiteral("FNext")));
    EXPECT_FALSE(json->GetO(QStringLiteral("FNext")));
}

// The node that points to itself becomes one JSON object whose FNext is that same object, and the
// text form prints the repeat as null, so writing terminates.
TEST_F(JSONRttiContextTest, ObjectReachedTwiceIsOneJSONValueAndACycleEnds)
{
    TNode node;
    node.FNext = &node;
    const IJSONObject json = ObjectToJSON(&node);
    EXPECT_EQ(json->GetO(QStringLiteral("FNext")), json);
    EXPECT_EQ(json->AsJSON(), QStringLiteral("{\"FName\":\"\",\"FCount\":0,\"FNext\":null}"));

    // Reading a JSON value that holds itself into the object that points to itself ends too.
    EXPECT_TRUE(ObjectFromJSON(&node, json));
    EXPECT_EQ(node.FNext, &node);
    json->Clear(true);
}

// Written through a base pointer, the output still starts with TAccount's own fields before the
// inherited ones, so the object's dynamic type is used. The secret member holds JSONSecretMask
// instead of the value.
TEST_F(JSONRttiContextTest, DerivedObjectListsOwnFieldsThenInheritedAndMasksSecrets)
{
    TAccount account;
    account.FName = QStringLiteral("ann");
    account.FPassword = QStringLiteral("hunter2");
    TNode* asBase = &account;
    const IJSONObject json = ObjectToJSON(asBase);
    const QString text = json->AsJSON();
    EXPECT_FALSE(text.contains(QStringLiteral("hunter2")));
    EXPECT_EQ(json->GetS(QStringLiteral("FPassword")), JSONSecretMask);
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\"FPassword\":")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"FName\":\"ann\"")));
}

// Going through text means every kind must survive printing and reparsing. The target keeps its
// own password, the owned child is created, and the class reference comes back as the same
// registered record.
TEST_F(JSONRttiContextTest, RoundTripThroughTextKeepsEveryFieldButTheSecret)
{
    TAccount source;
    source.FName = QStringLiteral("ann");
    source.FCount = 7;
    source.FPassword = QStringLiteral("hunter2");
    source.FId = QUuid(QStringLiteral("{0d1f8e5a-1111-2222-3333-444455556666}"));
    source.FWhen = 45000.5;
    source.FColour = clBlue;
    source.FScores = {3, 1, 4};
    source.FOrigin = {10, -20};
    source.FChild = std::make_shared<TNode>();
    source.FChild->FName = QStringLiteral("child");
    source.FKind = TAccount::Type();

    const IJSONObject parsed = ParseJSON(ObjectToJSON(&source)->AsJSON());
    ASSERT_TRUE(parsed);
    TAccount target;
    target.FPassword = QStringLiteral("kept");
    ASSERT_TRUE(ObjectFromJSON(&target, parsed));

    EXPECT_EQ(target.FName, source.FName);
    EXPECT_EQ(target.FCount, 7);
    EXPECT_EQ(target.FPassword, QStringLiteral("kept"));
    EXPECT_EQ(target.FId, source.FId);
    EXPECT_DOUBLE_EQ(target.FWhen, source.FWhen);
    EXPECT_EQ(target.FColour, clBlue);
    EXPECT_EQ(target.FScores, source.FScores);
    EXPECT_EQ(target.FOrigin.X, 10);
    EXPECT_EQ(target.FOrigin.Y, -20);
    ASSERT_TRUE(target.FChild);
    EXPECT_EQ(target.FChild->FName, QStringLiteral("child"));
    EXPECT_EQ(target.FKind, TAccount::Type());
}

// A class with no record gives no JSON and cannot be filled. A pointer to an unregistered subclass
// is written as its declared class. A class reference accepts only registered classes derived from
// the referenced one, so Tests.TPoint fails even though it is registered.
TEST_F(JSONRttiContextTest, UnregisteredClassIsNeitherWrittenNorNamedNorMade)
{
    TLoose loose;
    EXPECT_FALSE(ObjectToJSON(&loose));
    EXPECT_FALSE(ObjectFromJSON(&loose, NewJSONObject()));

    TStranger stranger;
    TNode holder;
    holder.FNext = &stranger;
    EXPECT_TRUE(ObjectToJSON(&holder)->GetO(QStringLiteral("FNext"))) << "falls back to the declared class";

    TJSONTypedValue kind;
    const TJSONRttiType* kindType = TJSONRttiType::MakeClassRef(TNode::Type());
    EXPECT_FALSE(ctx.FromJson(kindType, TJSONObject::CreateS(QStringLiteral("Tests.TStranger")), kind));
    EXPECT_FALSE(ctx.FromJson(kindType, TJSONObject::CreateS(QStringLiteral("Tests.TPoint")), kind));
    EXPECT_TRUE(ctx.FromJson(kindType, TJSONObject::CreateS(QStringLiteral("Tests.TAccount")), kind));

    // A plain pointer owns nothing, so a new object for it is refused.
    TNode target;
    EXPECT_FALSE(
        ObjectFromJSON(&target, ParseJSON(QStringLiteral("{\"FName\":\"a\",\"FCount\":1,\"FNext\":{}}"))));
}

// Missing members are not skipped: an absent string becomes empty, while an absent integer makes
// the whole read fail. An array instead of an object fails too.
TEST_F(JSONRttiContextTest, MissingIntegerFailsWhileMissingStringIsEmpty)
{
    TNode node;
    node.FName = QStringLiteral("old");
    EXPECT_TRUE(ObjectFromJSON(&node, ParseJSON(QStringLiteral("{\"FCount\":3}"))));
    EXPECT_EQ(node.FName, QString());
    EXPECT_FALSE(ObjectFromJSON(&node, ParseJSON(QStringLiteral("{\"FName\":\"x\"}"))));
    EXPECT_FALSE(ObjectFromJSON(&node, ParseJSON(QStringLiteral("[]"))));
}

// A number, true as 1, or a string holding a number all work within 0 to clBlue. A string quoted
// inside a string and a number with a fraction are refused.
TEST_F(JSONRttiContextTest, EnumerationReadsWithinItsBounds)
{
    const struct
    {
        const char* json;
        bool ok;
        qint64 ordinal;
    } cases[] = {
        {"2", true, 2},   {"true", true, 1},           {"\"2\"", true, 2}, {"3", false, 0},
        {"-1", false, 0}, {"\"\\\"2\\\"\"", false, 0}, {"2.0", false, 0},
    };
    for (const auto& c : cases) {
        TJSONTypedValue value;
        EXPECT_EQ(ctx.FromJson(ColourType(), ParseJSON(QString::fromUtf8(c.json)), value), c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(value.ValueOr<qint64>(-1), c.ordinal) << c.json;
        }
    }
}

// Writing gives lower-case text without braces. Reading accepts braces or none, hyphens in all the
// usual places or none, and blanks around and inside the braces, but needs all 32 hex digits and
// nothing after them.
TEST_F(JSONRttiContextTest, GUIDTextForms)
{
    const QUuid expected(QStringLiteral("{0d1f8e5a-0000-0000-0000-000000000000}"));
    EXPECT_EQ(ctx.ToJson(TJSONTypedValue(JSONTypeInfo::GUID(), expected), NewJSONObject())->AsString(),
              QStringLiteral("0d1f8e5a-0000-0000-0000-000000000000"));

    const struct
    {
        const char* text;
        bool ok;
    } cases[] = {
        {"{0D1F8E5A-0000-0000-0000-000000000000}", true},
        {"0D1F8E5A-0000-0000-0000-000000000000", true},
        {"0D1F8E5A000000000000000000000000", true},
        {" \t{ 0d1f8e5a000000000000000000000000 }\r\n", true},
        {"0D1F8E5A00000000000000000000000", false},
        {"{0D1F8E5A-0000-0000-0000-000000000000", false},
        {"0D1F8E5A-0000-0000-0000000000000000", false},
        {"0D1F8E5A-0000-0000-0000-000000000000x", false},
    };
    for (const auto& c : cases) {
        QUuid guid;
        EXPECT_EQ(JSONStrToGUID(QString::fromUtf8(c.text), guid), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(guid, expected) << c.text;
        }
    }
}

// An integer is taken as Unix seconds, so 86400 seconds, one whole day, adds exactly 1 to the day
// serial. A year/month/day string also reads, while other text fails.
TEST_F(JSONRttiContextTest, DateTimeReadsFromUnixSecondsAndDateText)
{
    TJSONTypedValue value;
    ASSERT_TRUE(ctx.FromJson(JSONTypeInfo::DateTime(), TJSONObject::CreateI(86400), value));
    EXPECT_DOUBLE_EQ(value.ValueOr<double>(0), 25570.0);
    ASSERT_TRUE(
        ctx.FromJson(JSONTypeInfo::DateTime(), TJSONObject::CreateS(QStringLiteral("2024/02/29")), value));
    EXPECT_DOUBLE_EQ(value.ValueOr<double>(0), 45351.0);
    EXPECT_FALSE(ctx.FromJson(JSONTypeInfo::DateTime(), TJSONObject::CreateS(QStringLiteral("soon")), value));
}

// Cardinal keeps 4000000000, which is above the Int32 range. Currency is passed and returned in
// scaled units, and Comp becomes an integer. Pointer and method kinds have no JSON form.
TEST_F(JSONRttiContextTest, ScalarKindsToJSON)
{
    const IJSONObject index = NewJSONObject();
    EXPECT_EQ(ctx.ToJson(TJSONTypedValue(JSONTypeInfo::Boolean(), qint64(1)), index)->DataType(), stBoolean);
    EXPECT_EQ(ctx.ToJson(TJSONTypedValue(JSONTypeInfo::Integer(), qint64(-5)), index)->AsInteger(), -5);
    EXPECT_EQ(ctx.ToJson(TJSONTypedValue(JSONTypeInfo::Cardinal(), qint64(4000000000)), index)->AsInteger(),
              4000000000);
    EXPECT_EQ(
        ctx.ToJson(TJSONTypedValue(JSONTypeInfo::Currency(), qint64(12345)), index)->AsCurrency().Scaled,
        12345);
    EXPECT_EQ(ctx.ToJson(TJSONTypedValue(JSONTypeInfo::Comp(), qint64(9)), index)->DataType(), stInt);
    EXPECT_EQ(ctx.ToJson(TJSONTypedValue(JSONTypeInfo::Double(), 1.5), index)->DataType(), stDouble);
    EXPECT_FALSE(ctx.ToJson(TJSONTypedValue(JSONTypeInfo::Pointer()), index));
    EXPECT_FALSE(ctx.ToJson(TJSONTypedValue(JSONTypeInfo::Method()), index));
}

// A set takes a number or a numeric string but not a boolean, while Boolean takes the text true.
// WideChar needs exactly one character, and String accepts a number but not an array. Currency
// read from 1.25 stores 12500 scaled units.
TEST_F(JSONRttiContextTest, ScalarKindsFromJSON)
{
    const TJSONRttiType* set = TJSONRttiType::MakeSet(QStringLiteral("TColours"));
    const struct
    {
        const TJSONRttiType* type;
        const char* json;
        bool ok;
    } cases[] = {
        {set, "5", true},
        {set, "\"5\"", true},
        {set, "true", false},
        {JSONTypeInfo::Int64(), "\"9000000000\"", true},
        {JSONTypeInfo::Int64(), "\"x\"", false},
        {JSONTypeInfo::Cardinal(), "-1", false},
        {JSONTypeInfo::WideChar(), "\"a\"", true},
        {JSONTypeInfo::WideChar(), "\"ab\"", false},
        {JSONTypeInfo::Double(), "\"2.5\"", true},
        {JSONTypeInfo::Double(), "true", false},
        {JSONTypeInfo::Currency(), "1.25", true},
        {JSONTypeInfo::String(), "12", true},
        {JSONTypeInfo::String(), "[]", false},
        {JSONTypeInfo::Variant(), "1.5", true},
        {JSONTypeInfo::Variant(), "{}", false},
        {JSONTypeInfo::Boolean(), "\"true\"", true},
        {JSONTypeInfo::Boolean(), "\"yes\"", false},
        {JSONTypeInfo::Pointer(), "1", false},
    };
    for (const auto& c : cases) {
        TJSONTypedValue value;
        EXPECT_EQ(ctx.FromJson(c.type, ParseJSON(QString::fromUtf8(c.json)), value), c.ok)
            << c.type->Name.toStdString() << " " << c.json;
    }
    TJSONTypedValue money;
    ASSERT_TRUE(ctx.FromJson(JSONTypeInfo::Currency(), TJSONObject::CreateD(1.25), money));
    EXPECT_EQ(money.ValueOr<qint64>(0), 12500);
}

// A static array needs exactly its length. A dynamic array wraps a single value as a one-element
// array, turns an empty IJSONObject into an empty array, and fails if any element fails.
TEST_F(JSONRttiContextTest, ArraysFromJSON)
{
    const TJSONRttiType* pair = TJSONRttiType::MakeStaticArray(JSONTypeInfo::Integer(), 2);
    const TJSONRttiType* list = TJSONRttiType::MakeDynArray(JSONTypeInfo::Integer());
    TJSONTypedValue value;
    EXPECT_TRUE(ctx.FromJson(pair, ParseJSON(QStringLiteral("[1,2]")), value));
    EXPECT_FALSE(ctx.FromJson(pair, ParseJSON(QStringLiteral("[1,2,3]")), value));
    ASSERT_TRUE(ctx.FromJson(list, TJSONObject::CreateI(5), value));
    ASSERT_EQ(value.Get<std::vector<TJSONTypedValue>>()->size(), 1u);
    ASSERT_TRUE(ctx.FromJson(list, {}, value));
    EXPECT_TRUE(value.Get<std::vector<TJSONTypedValue>>()->empty());
    EXPECT_FALSE(ctx.FromJson(list, ParseJSON(QStringLiteral("[1,\"x\"]")), value));
}

// Empty and Null give no JSON. Small and 64-bit integers become ints, currency keeps its scaled
// units and dates keep their serial. Both string kinds become strings, and the unsigned 64-bit
// kind raises, with 21 as its kind number in the message.
TEST_F(JSONRttiContextTest, VariantKinds)
{
    EXPECT_FALSE(VariantToJSON(delphi::Variant()));
    EXPECT_FALSE(VariantToJSON(delphi::Variant::Null()));
    EXPECT_EQ(VariantToJSON(delphi::Variant(quint8(7)))->DataType(), stInt);
    EXPECT_EQ(VariantToJSON(delphi::Variant(qint64(1) << 40))->AsInteger(), qint64(1) << 40);
    EXPECT_EQ(VariantToJSON(delphi::Variant(2.5))->DataType(), stDouble);
    EXPECT_EQ(VariantToJSON(delphi::Variant::FromCurrencyUnits(15000))->AsCurrency().Scaled, 15000);
    EXPECT_EQ(VariantToJSON(delphi::Variant::FromDate(45351.0))->AsDateTime(), 45351.0);
    EXPECT_EQ(VariantToJSON(delphi::Variant(true))->DataType(), stBoolean);
    EXPECT_EQ(VariantToJSON(delphi::Variant(QByteArray("ab")))->AsString(), QStringLiteral("ab"));
    EXPECT_EQ(VariantToJSON(delphi::Variant(QStringLiteral("cd")))->AsString(), QStringLiteral("cd"));
    try {
        VariantToJSON(delphi::Variant(quint64(1)));
        FAIL() << "no exception";
    } catch (const EQZException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unsuported variant data type: 21"));
    }
}

} // namespace
