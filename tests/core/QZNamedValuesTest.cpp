/*
 * Tests TQZNamedValues, a map from names, compared without case, to TQZNamedValue entries. Each
 * entry holds a variant beside separate pointer, object, class and interface slots. DataType names
 * a filled reference slot ahead of the variant, while GetIsNull looks only at the variant.
 * GetValueAs* reads throw for a missing name, bytes excepted, while GetAs* reads return an empty
 * value and the overloads with a default return that default. Typed conversions, AddValue
 * ownership, construction from parallel lists, interface lookup and JSON output are covered too.
 */
#include "core/QZNamedValues.h"

#include "core/json/JSONObject.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// GetInterface reaches this interface in two ways: TGreeter through the interface slot, and
// TGreetingObject as a QObject in the object slot.
class IGreeter
{
public:
    virtual ~IGreeter() = default;
    virtual QString Greet() const = 0;
};

class TGreeter : public IQZInterface, public IGreeter
{
public:
    QString Greet() const override { return QStringLiteral("hello"); }
};

class TGreetingObject : public QObject, public IGreeter
{
public:
    QString Greet() const override { return QStringLiteral("hi"); }
};

TEST(TQZNamedValuesTest, NamesIgnoreLetterCase)
{
    TQZNamedValues values;
    values.SetValueAsInteger(QStringLiteral("Count"), 3);
    EXPECT_EQ(values.GetValueAsInteger(QStringLiteral("COUNT")), 3);
    EXPECT_TRUE(values.ValueExists(QStringLiteral("count")));
    // Setting the name in another letter case replaces the value and keeps the first spelling of
    // the name.
    values.SetValueAsInteger(QStringLiteral("COUNT"), 4);
    EXPECT_EQ(values.Count(), 1);
    EXPECT_EQ(values.GetAsInteger(QStringLiteral("Count")), 4);
    EXPECT_EQ(values.FindValue(QStringLiteral("count"))->Name(), QStringLiteral("Count"));
    values.Delete(QStringLiteral("cOUNT"));
    EXPECT_EQ(values.Count(), 0);
}

TEST(TQZNamedValuesTest, MissingNameByFamily)
{
    TQZNamedValues values;
    try {
        values.GetValueAsString(QStringLiteral("Gone"));
        FAIL() << "no exception";
    } catch (const EQZException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The named value \"Gone\" does not exist!"));
    }
    EXPECT_THROW(values.GetValueAsInteger(QStringLiteral("Gone")), EQZException);
    // Unlike the other GetValueAs* reads, a missing bytes value gives empty bytes rather than an
    // exception.
    EXPECT_TRUE(values.GetValueAsBytes(QStringLiteral("Gone")).isEmpty());
    EXPECT_EQ(values.GetAsString(QStringLiteral("Gone")), QString());
    EXPECT_EQ(values.GetAsInteger(QStringLiteral("Gone")), 0);
    EXPECT_TRUE(values.GetAsVariant(QStringLiteral("Gone")).isNull());
    // A missing class reads as QObject's meta object, not as null.
    EXPECT_EQ(values.GetAsClass(QStringLiteral("Gone")), &QObject::staticMetaObject);
    EXPECT_EQ(values.GetValueAsString(QStringLiteral("Gone"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(values.GetValueAsDouble(QStringLiteral("Gone"), 1.5), 1.5);
    // No read, throwing or not, adds an entry.
    EXPECT_EQ(values.Count(), 0);
}

TEST(TQZNamedValuesTest, ReferenceSlotsAndVariantAreIndependent)
{
    TQZNamedValues values;
    QObject object;
    EXPECT_TRUE(values.GetIsNull(QStringLiteral("x")));
    // Setting an object leaves the variant alone, so the value still counts as null.
    values.SetValueAsObject(QStringLiteral("x"), &object);
    EXPECT_TRUE(values.GetIsNull(QStringLiteral("x")));
    values.SetValueAsString(QStringLiteral("x"), QStringLiteral("text"));
    EXPECT_FALSE(values.GetIsNull(QStringLiteral("x")));
    // The type stays nvObject after the string is set, and both slots read back.
    EXPECT_EQ(values.FindValue(QStringLiteral("x"))->DataType(), nvObject);
    EXPECT_EQ(values.GetAsObject(QStringLiteral("x")), &object);
    EXPECT_EQ(values.GetAsString(QStringLiteral("x")), QStringLiteral("text"));

    // Nulling the variant leaves the object slot as it was.
    values.FindValue(QStringLiteral("x"))->SetIsNull(true);
    EXPECT_TRUE(values.GetIsNull(QStringLiteral("x")));
    EXPECT_EQ(values.GetAsObject(QStringLiteral("x")), &object);

    int pointee = 0;
    values.SetValueAsPointer(QStringLiteral("p"), &pointee);
    values.SetValueAsClass(QStringLiteral("c"), &QTimer::staticMetaObject);
    EXPECT_EQ(values.FindValue(QStringLiteral("p"))->DataType(), nvPointer);
    EXPECT_EQ(values.FindValue(QStringLiteral("c"))->DataType(), nvClass);
    EXPECT_EQ(values.GetValueAsPointer(QStringLiteral("p")), &pointee);
    EXPECT_EQ(values.GetValueAsClass(QStringLiteral("c")), &QTimer::staticMetaObject);
}

TEST(TQZNamedValuesTest, ObjectSlotReadsNoneOnceTheObjectIsGone)
{
    TQZNamedValues values;
    auto object = std::make_unique<QObject>();
    values.SetValueAsObject(QStringLiteral("o"), object.get());
    // The slot does not keep the object alive: once the object is deleted the slot reads nullptr
    // and the type goes back to nvVariant.
    object.reset();
    EXPECT_EQ(values.GetAsObject(QStringLiteral("o")), nullptr);
    EXPECT_EQ(values.FindValue(QStringLiteral("o"))->DataType(), nvVariant);
}

TEST(TQZNamedValuesTest, TypedReadsConvert)
{
    TQZNamedValues values;
    values.SetValueAsString(QStringLiteral("number"), QStringLiteral("42"));
    values.SetValueAsString(QStringLiteral("word"), QStringLiteral("abc"));
    values.Add(QStringLiteral("ansi"), delphi::Variant(QByteArray("abc")));
    values.Add(QStringLiteral("ole"), delphi::Variant::FromOleStr(QStringLiteral("17")));
    values.Add(QStringLiteral("empty"), delphi::Variant());
    values.SetValueAsBytes(QStringLiteral("bytes"), QByteArray("\x01\x02", 2));
    values.SetValueAsCurrency(QStringLiteral("money"), TJSONCurrency::FromScaled(12345));
    values.SetValueAsDateTime(QStringLiteral("when"), 45351.25);

    EXPECT_EQ(values.GetAsInteger(QStringLiteral("number")), 42);
    EXPECT_EQ(values.GetAsIdentifier(QStringLiteral("number")), 42);
    EXPECT_DOUBLE_EQ(values.GetAsDouble(QStringLiteral("number")), 42.0);
    // Text that is not a number raises EConvertError for both integer and identifier reads.
    EXPECT_THROW(values.GetAsInteger(QStringLiteral("word")), EConvertError);
    EXPECT_THROW(values.GetAsIdentifier(QStringLiteral("word")), EConvertError);
    // An identifier read of the byte-string "abc" gives 0 rather than raising, while the OLE
    // string "17" gives 17.
    EXPECT_EQ(values.GetAsIdentifier(QStringLiteral("ansi")), 0);
    EXPECT_EQ(values.GetAsIdentifier(QStringLiteral("ole")), 17);
    // An unassigned variant reads as 0 and as empty text, yet does not count as null.
    EXPECT_EQ(values.GetAsInteger(QStringLiteral("empty")), 0);
    EXPECT_FALSE(values.GetIsNull(QStringLiteral("empty")));
    EXPECT_EQ(values.GetAsString(QStringLiteral("empty")), QString());
    EXPECT_EQ(values.GetAsBytes(QStringLiteral("bytes")), QByteArray("\x01\x02", 2));
    // Bytes come only from a bytes value: text gives nothing, and overwriting bytes with an
    // integer empties the bytes read too.
    EXPECT_TRUE(values.GetAsBytes(QStringLiteral("ansi")).isEmpty());
    // Currency keeps its scaled integer, 12345, exactly.
    EXPECT_EQ(values.GetAsCurrency(QStringLiteral("money")).Scaled, 12345);
    EXPECT_DOUBLE_EQ(values.GetAsDateTime(QStringLiteral("when")), 45351.25);
    values.SetValueAsInteger(QStringLiteral("bytes"), 1);
    EXPECT_TRUE(values.GetAsBytes(QStringLiteral("bytes")).isEmpty());
}

TEST(TQZNamedValuesTest, GetNamesJoinsWithOneSeparator)
{
    TQZNamedValues values;
    values.SetValueAsInteger(QStringLiteral("Alpha"), 1);
    values.SetValueAsInteger(QStringLiteral("beta"), 2);
    const QString names = values.GetNames(QStringLiteral(", "));
    // The order of the names is not fixed, so either order is accepted.
    EXPECT_TRUE(names == QStringLiteral("Alpha, beta") || names == QStringLiteral("beta, Alpha"))
        << names.toStdString();
}

TEST(TQZNamedValuesTest, AddValueTakesOverOrClonesButNeverReplaces)
{
    TQZNamedValues values;
    QObject object;
    auto first = std::make_unique<TQZNamedValue>(QStringLiteral("A"), delphi::Variant(1));
    first->SetAsObject(&object);
    first->SetTag(9);
    // With clone set, the caller keeps its entry; the stored copy keeps the object slot but starts
    // with tag 0.
    values.AddValue(first, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(values.GetAsObject(QStringLiteral("a")), &object);
    EXPECT_EQ(values.FindValue(QStringLiteral("a"))->Tag(), 0);

    auto taken = std::make_unique<TQZNamedValue>(QStringLiteral("B"), delphi::Variant(2));
    TQZNamedValue* raw = taken.get();
    // Without cloning, the collection takes the entry, emptying the caller's pointer, and stores
    // that same object.
    values.AddValue(taken, false);
    EXPECT_FALSE(taken);
    EXPECT_EQ(values.FindValue(QStringLiteral("b")), raw);

    auto duplicate = std::make_unique<TQZNamedValue>(QStringLiteral("a"), delphi::Variant(3));
    // A name already present, in any letter case, is not added: the caller keeps the entry and A
    // still reads 1.
    values.AddValue(duplicate, false);
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(values.GetAsInteger(QStringLiteral("A")), 1);
}

TEST(TQZNamedValuesTest, AddValuesStoresByKind)
{
    QObject object;
    auto greeter = std::make_shared<TGreeter>();
    // Names and values pair by position. char and QByteArray arrive as String variants, QString as
    // UString and the OleString wrapper as OleStr. A QObject pointer fills the object slot, and
    // the QChar value under "w" is not added.
    const TQZNamedValues values({"i", "b", "c", "d", "s8", "cur", "i64", "s", "ole", "v", "o", "w"},
                                {qint32(1), true, 'x', 2.5, QByteArray("ansi"), TJSONCurrency::FromScaled(5),
                                 qint64(1) << 40, QStringLiteral("wide"),
                                 TQZNamedValueArg::OleString{QStringLiteral("9")}, delphi::Variant::Null(),
                                 &object, QChar(u'q')});
    EXPECT_EQ(values.GetValueAsVariant(QStringLiteral("i")).type(), delphi::VarType::Integer);
    EXPECT_TRUE(values.GetAsBoolean(QStringLiteral("b")));
    EXPECT_EQ(values.GetValueAsVariant(QStringLiteral("c")).type(), delphi::VarType::String);
    EXPECT_DOUBLE_EQ(values.GetAsDouble(QStringLiteral("d")), 2.5);
    EXPECT_EQ(values.GetValueAsVariant(QStringLiteral("s8")).type(), delphi::VarType::String);
    EXPECT_EQ(values.GetValueAsVariant(QStringLiteral("cur")).type(), delphi::VarType::Currency);
    EXPECT_EQ(values.GetAsIdentifier(QStringLiteral("i64")), qint64(1) << 40);
    EXPECT_EQ(values.GetValueAsVariant(QStringLiteral("s")).type(), delphi::VarType::UString);
    EXPECT_EQ(values.GetValueAsVariant(QStringLiteral("ole")).type(), delphi::VarType::OleStr);
    EXPECT_TRUE(values.GetIsNull(QStringLiteral("v")));
    EXPECT_EQ(values.GetAsObject(QStringLiteral("o")), &object);
    EXPECT_FALSE(values.ValueExists(QStringLiteral("w")));

    // Lists of different lengths raise EQZAssertion.
    EXPECT_THROW(TQZNamedValues({"a", "b"}, {qint32(1)}), EQZAssertion);
}

TEST(TQZNamedValuesTest, GetInterfaceFromInterfaceSlotThenObjectSlot)
{
    TQZNamedValues values;
    values.AddInterface(QStringLiteral("svc"), std::make_shared<TGreeter>());
    TGreetingObject object;
    values.SetValueAsObject(QStringLiteral("obj"), &object);
    values.SetValueAsInteger(QStringLiteral("plain"), 1);

    // The interface slot is tried first, then a QObject in the object slot cast to the interface;
    // a plain value gives nullptr, and a missing name raises.
    ASSERT_TRUE(values.GetInterface<IGreeter>(QStringLiteral("SVC")));
    EXPECT_EQ(values.GetInterface<IGreeter>(QStringLiteral("SVC"))->Greet(), QStringLiteral("hello"));
    EXPECT_EQ(values.GetInterface<IGreeter>(QStringLiteral("obj")), &object);
    EXPECT_EQ(values.GetInterface<IGreeter>(QStringLiteral("plain")), nullptr);
    EXPECT_EQ(values.FindValue(QStringLiteral("svc"))->DataType(), nvInterface);
    EXPECT_THROW(values.GetInterface<IGreeter>(QStringLiteral("none")), EQZException);
}

TEST(TQZNamedValuesTest, JSONOutput)
{
    TQZNamedValues values;
    values.SetValueAsInteger(QStringLiteral("Count"), 3);
    values.SetValueAsBoolean(QStringLiteral("On"), true);
    const IJSONObject json = values.toJSON();
    // toJSON writes every value as a JSON string, booleans as "True".
    EXPECT_EQ(json->GetO(QStringLiteral("Count"))->DataType(), stString);
    EXPECT_EQ(json->GetS(QStringLiteral("Count")), QStringLiteral("3"));
    EXPECT_EQ(json->GetS(QStringLiteral("On")), QStringLiteral("True"));

    TQZNamedValue entry(QStringLiteral("Size"), delphi::Variant(7));
    entry.SetTag(2);
    // ToJson of one entry writes every field, with empty slots as null and an empty class name as
    // "".
    EXPECT_EQ(
        entry.ToJson()->AsJSON(),
        QStringLiteral("{\"FName\":\"Size\",\"FValue\":7,\"FPointer\":null,\"FObject\":null,\"FClass\":\"\","
                       "\"FInterface\":null,\"FFieldType\":0,\"FTag\":2}"));
}

} // namespace
