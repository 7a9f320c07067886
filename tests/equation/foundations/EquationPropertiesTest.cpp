/*
 * Tests how equation property sets keep their own values and read the rest through an optional
 * root. They cover the defaults, forwarding of root notifications to a set's handler, re-rooting
 * and unsubscribing, and copying. They also check the binary stream form: only a set's own values
 * are stored, the stored size matches SizeOfData, loaded sizes are clamped, and bad code point
 * counts raise an error. The two helpers run StoreData and LoadData over an in-memory stream, so
 * each stream test writes bytes and reads them back in one place.
 */
#include "equation/foundations/EquationProperties.h"

#include "core/QZComponentStream.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Serialises the set with StoreData into a fresh memory stream and returns everything written, so
// its size can be compared with SizeOfData.
QByteArray StoredEquationProperties(const TCustomEquationProperties& AProperties)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    AProperties.StoreData(writer);
    return stream.Memory();
}

// Reads the bytes back through LoadData and passes on its result, which the stream test expects to
// be the stored version 0x0100.
quint16 LoadEquationProperties(TCustomEquationProperties& AProperties, const QByteArray& ABytes)
{
    delphi::TMemoryStream stream(ABytes);
    TValueReader reader(stream);
    return AProperties.LoadData(reader);
}

// Records every notification a set or root sends.
struct TPropertyNotifications
{
    // Calls are appended in the order they arrive, so a test can check both how many notifications
    // there were and, by index, which sender and property each one named.
    std::vector<std::pair<TCustomEquationProperties*, TEquationProp>> Calls;

    void Changed(TCustomEquationProperties* Sender, TEquationProp AProperty)
    {
        Calls.emplace_back(Sender, AProperty);
    }
    TPropertyNotifyEvent Handler()
    {
        // The handler is bound to this object, so it must outlive every set or root it is given
        // to; each test declares it before those objects.
        return TPropertyNotifyEvent::bind(this, &TPropertyNotifications::Changed);
    }
};

// A set that differs from the defaults in every property.
void SetEveryProperty(TEquationProperties& AProperties)
{
    AProperties.SetFontname(QStringLiteral("Latin Modern Math"));
    AProperties.SetFontsizeDouble(28);
    AProperties.SetTextColor(0x123456);
    AProperties.SetHyperlinkColor(0x20000000);
    AProperties.SetBackgroundColor(qint32(0xFF000005));
    AProperties.SetEnableBreaks(false);
    AProperties.SetEnableAutoBreaks(false);
    AProperties.SetBreakAlign(aaRight);
    AProperties.SetBreakStyle(lbsDuplicate);
    AProperties.SetSubtractChars({U'-', U'\x2212'});
    AProperties.SetSubtractBreakStyle(sbsPlusAfter);
    AProperties.SetBreakChars({U'\x1D400'});
    AProperties.SetAutoBreakStyles({absBreakOnSpace});
    AProperties.SetAutoWrapType(awtRightAlign);
    AProperties.SetIndent(TTeXSize::GetSize(2, sdCentimeter));
    AProperties.SetLineShift(TTeXSize::Default());
    AProperties.SetLineGap(TTeXSize::GetRelative(0.5, rsHeight));
    AProperties.SetAlignPointColor(0x00FF00);
    AProperties.SetSpaceDrawStyle(msdsFixedArrow);
    AProperties.SetShowNonPrintingSymbols(true);
    AProperties.SetVisibleNonPrintingSymbols({mpsBreak});
}

// The three TTeXSize values are compared with IsEqual rather than EXPECT_EQ, while every other
// property is compared with ==.
void ExpectSameProperties(const TCustomEquationProperties& A, const TCustomEquationProperties& B)
{
    EXPECT_EQ(A.Fontname(), B.Fontname());
    EXPECT_EQ(A.FontsizeDouble(), B.FontsizeDouble());
    EXPECT_EQ(A.TextColor(), B.TextColor());
    EXPECT_EQ(A.HyperlinkColor(), B.HyperlinkColor());
    EXPECT_EQ(A.BackgroundColor(), B.BackgroundColor());
    EXPECT_EQ(A.EnableBreaks(), B.EnableBreaks());
    EXPECT_EQ(A.EnableAutoBreaks(), B.EnableAutoBreaks());
    EXPECT_EQ(A.BreakAlign(), B.BreakAlign());
    EXPECT_EQ(A.BreakStyle(), B.BreakStyle());
    EXPECT_EQ(A.SubtractChars(), B.SubtractChars());
    EXPECT_EQ(A.SubtractBreakStyle(), B.SubtractBreakStyle());
    EXPECT_EQ(A.BreakChars(), B.BreakChars());
    EXPECT_EQ(A.AutoBreakStyles(), B.AutoBreakStyles());
    EXPECT_EQ(A.AutoWrapType(), B.AutoWrapType());
    EXPECT_TRUE(A.Indent().IsEqual(B.Indent()));
    EXPECT_TRUE(A.LineShift().IsEqual(B.LineShift()));
    EXPECT_TRUE(A.LineGap().IsEqual(B.LineGap()));
    EXPECT_EQ(A.AlignPointColor(), B.AlignPointColor());
    EXPECT_EQ(A.SpaceDrawStyle(), B.SpaceDrawStyle());
    EXPECT_EQ(A.ShowNonPrintingSymbols(), B.ShowNonPrintingSymbols());
    EXPECT_EQ(A.VisibleNonPrintingSymbols(), B.VisibleNonPrintingSymbols());
}

} // namespace

TEST(EqFoundationsProperties, ANewSetHoldsEveryDefault)
{
    const TEquationProperties properties;
    for (int property = eqFontname; property <= eqNonPrintingSymbols; ++property)
        EXPECT_TRUE(properties.IsSetProperty(TEquationProp(property))) << property;
    EXPECT_FALSE(properties.IsSetProperty(eqStyle));
    EXPECT_FALSE(properties.IsSetProperty(eqMaxWidth));
    // A value beyond the enum is accepted and simply reports not set.
    EXPECT_FALSE(properties.IsSetProperty(TEquationProp(40)));
    EXPECT_EQ(properties.Fontname(), QLatin1String("Cambria Math"));
    EXPECT_EQ(properties.FontsizeDouble(), 20);
    EXPECT_EQ(properties.BackgroundColor(), clMathNone);
    EXPECT_EQ(properties.HyperlinkColor(), 0xFF0000);
    EXPECT_TRUE(properties.IsSubtractChar(0x2212));
    EXPECT_TRUE(properties.IsBreakChar(U'='));
    EXPECT_FALSE(properties.IsBreakChar(U'-'));
    EXPECT_TRUE(properties.LineShift().IsEqual(TTeXSize::GetEntity(1, mcBaseLineHeight)));
    EXPECT_TRUE(properties.LineGap().IsEqual(TTeXSize::GetSize(0.1, sdEm)));
    // The default visible symbol mask is compared as raw bits, while showing non-printing symbols
    // is off by default.
    EXPECT_EQ(properties.VisibleNonPrintingSymbols().Bits(), 0x3Fu);
    EXPECT_FALSE(properties.IsShowNPSymbol(mpsSpace));
}

// A set with a root starts with no own values. Each root change reaches the set's handler with the
// root as sender, and a value the set assigns itself shadows the root's until it is reset.
TEST(EqFoundationsProperties, ASetReadsThroughItsRootUntilItHoldsAValue)
{
    TRootEquationProperties root;
    TEquationProperties properties(&root);
    TPropertyNotifications notifications;
    properties.SetOnPropertyChange(notifications.Handler());
    EXPECT_TRUE(properties.Props().IsEmpty());

    root.SetTextColor(0x0000FF);
    EXPECT_EQ(properties.TextColor(), 0x0000FF);
    ASSERT_EQ(notifications.Calls.size(), 1u);
    EXPECT_EQ(notifications.Calls[0].first, &root);
    EXPECT_EQ(notifications.Calls[0].second, eqTextColor);

    // The root's own value still becomes an own value, once.
    properties.SetFontsizeDouble(20);
    // Setting the same size twice notifies only once, even though the first call already matched
    // the root's default of 20; the value still becomes an own value.
    properties.SetFontsizeDouble(20);
    EXPECT_TRUE(properties.IsSetProperty(eqFontsize));
    ASSERT_EQ(notifications.Calls.size(), 2u);
    EXPECT_EQ(notifications.Calls[1].first, &properties);
    EXPECT_EQ(notifications.Calls[1].second, eqFontsize);
    root.SetFontsizeDouble(30);
    EXPECT_EQ(properties.FontsizeDouble(), 20);

    properties.SetSubtractChars({U'-'});
    EXPECT_TRUE(properties.IsSubtractChar(U'-'));
    EXPECT_FALSE(root.IsSubtractChar(U'-'));
    properties.ResetProperty(eqSubtractChars);
    EXPECT_FALSE(properties.IsSubtractChar(U'-'));
    // Resetting a property value outside the enum must not throw.
    properties.ResetProperty(TEquationProp(40));
    properties.ResetAll();
    // ResetAll drops the own size of 20, so the root's later 30 shows through.
    EXPECT_EQ(properties.FontsizeDouble(), 30);

    root.SetShowNonPrintingSymbols(true);
    // Showing non-printing symbols is also read through the root: the set has no own value and
    // follows the root's switch.
    EXPECT_TRUE(properties.IsShowNPSymbol(mpsAlignPoint));
}

TEST(EqFoundationsProperties, OneHandlerPerSetWithTheRoot)
{
    TRootEquationProperties root;
    TRootEquationProperties otherRoot;
    TPropertyNotifications notifications;
    {
        TEquationProperties properties(&root);
        properties.SetOnPropertyChange(notifications.Handler());
        // Installing the same handler twice still gives one notification per root change, as the
        // count of 1 below shows.
        properties.SetOnPropertyChange(notifications.Handler());
        root.SetEnableBreaks(false);
        EXPECT_EQ(notifications.Calls.size(), 1u);

        // This own change is the second call. Re-rooting then drops it, so the old root's next
        // change adds nothing and only otherRoot's change gives the third.
        properties.SetFontsizeDouble(24);
        properties.SetRootProperties(&otherRoot);
        EXPECT_FALSE(properties.IsSetProperty(eqFontsize));
        root.SetEnableBreaks(true);
        EXPECT_EQ(notifications.Calls.size(), 2u);
        otherRoot.SetEnableBreaks(false);
        EXPECT_EQ(notifications.Calls.size(), 3u);
    }
    // The set has been destroyed, so a change of its last root no longer reaches the handler.
    otherRoot.SetEnableBreaks(true);
    EXPECT_EQ(notifications.Calls.size(), 3u);
}

TEST(EqFoundationsProperties, StoresOnlyTheOwnValues)
{
    TRootEquationProperties root;
    TEquationProperties properties(&root);
    properties.SetTextColor(0x00FF00);
    properties.SetLineGap(TTeXSize::GetSize(0.25, sdEm));

    const QByteArray bytes = StoredEquationProperties(properties);
    // Only the two own values are written, and SizeOfData must agree with the stored byte count.
    EXPECT_EQ(bytes.size(), 2 + 4 + 4 + 11);
    EXPECT_EQ(properties.SizeOfData(), bytes.size());
    // The version, the flags of eqTextColor and eqLineGap, the colour.
    EXPECT_EQ(bytes.left(10).toHex(), QByteArray("00010400010000ff0000"));

    TEquationProperties loaded(&root);
    EXPECT_EQ(LoadEquationProperties(loaded, bytes), 0x0100);
    EXPECT_EQ(loaded.Props(), properties.Props());
    EXPECT_EQ(loaded.TextColor(), 0x00FF00);
    EXPECT_TRUE(loaded.LineGap().IsEqual(TTeXSize::GetSize(0.25, sdEm)));
    root.SetHyperlinkColor(0x0000FF);
    // A value that was not stored still reads through the root after loading.
    EXPECT_EQ(loaded.HyperlinkColor(), 0x0000FF);
}

TEST(EqFoundationsProperties, EveryPropertySurvivesItsStreamForm)
{
    TEquationProperties properties;
    SetEveryProperty(properties);
    const QByteArray bytes = StoredEquationProperties(properties);
    EXPECT_EQ(properties.SizeOfData(), bytes.size());
    TEquationProperties loaded;
    LoadEquationProperties(loaded, bytes);
    ExpectSameProperties(loaded, properties);

    TRootEquationProperties root;
    root.Assign(properties);
    const QByteArray rootBytes = StoredEquationProperties(root);
    EXPECT_EQ(root.SizeOfData(), rootBytes.size());
    // A root holding the same values writes four bytes fewer than the set.
    EXPECT_EQ(rootBytes.size(), bytes.size() - 4);
    TRootEquationProperties loadedRoot;
    LoadEquationProperties(loadedRoot, rootBytes);
    ExpectSameProperties(loadedRoot, properties);
}

TEST(EqFoundationsProperties, FontSizeIsAtLeastOne)
{
    const struct
    {
        int size;
        int expected;
    } cases[] = {{0, 1}, {-4, 1}, {1, 1}, {28, 28}};
    for (const auto& c : cases) {
        TEquationProperties properties;
        properties.SetFontsizeDouble(c.size);
        EXPECT_EQ(properties.FontsizeDouble(), c.expected) << c.size;

        // The stream form of a set holding only its size.
        delphi::TMemoryStream stream;
        TValueWriter writer(stream);
        writer.WriteBytes("\x00\x01\x02\x00\x00\x00", 6);
        writer.WriteInteger(c.size);
        // Loading into a rootless set clamps the streamed size the same way the setter does.
        TEquationProperties loaded(nullptr);
        LoadEquationProperties(loaded, stream.Memory());
        EXPECT_EQ(loaded.FontsizeDouble(), c.expected) << c.size;
    }
}

TEST(EqFoundationsProperties, CodePointCountsBeyondTheDataAreRefused)
{
    // The counts are too large for the data, or negative; each must raise EReadError rather than
    // read past the end.
    for (const qint64 count : {qint64(3), qint64(0x10000000), qint64(-1)}) {
        delphi::TMemoryStream stream;
        TValueWriter writer(stream);
        // Flags: the subtract characters only; then two code points where the count
        // claims more.
        writer.WriteBytes("\x00\x01\x00\x02\x00\x00", 6);
        writer.WriteInteger(count);
        writer.WriteBytes("\x12\x22\x00\x00\x2D\x00\x00\x00", 8);
        TEquationProperties loaded;
        EXPECT_THROW(LoadEquationProperties(loaded, stream.Memory()), EReadError) << count;
    }
}

TEST(EqFoundationsProperties, CopiesOwnValuesOrEveryField)
{
    TRootEquationProperties root;
    TEquationProperties source(&root);
    source.SetTextColor(0x0000FF);
    TEquationProperties target;
    target.SetFontsizeDouble(40);
    // CopyFrom takes only the source's own text colour and leaves the target's own size of 40 and
    // its flag in place.
    target.CopyFrom(source);
    EXPECT_EQ(target.TextColor(), 0x0000FF);
    EXPECT_EQ(target.FontsizeDouble(), 40);
    EXPECT_TRUE(target.IsSetProperty(eqFontsize));

    TEquationProperties copy(&root);
    // Assign copies the own-value flags as well as every field, so the copy matches even though
    // its root differs from the target's.
    copy.Assign(target);
    EXPECT_EQ(copy.Props(), target.Props());
    ExpectSameProperties(copy, target);
}

TEST(EqFoundationsProperties, ARootTakesOnlyMathFontsAndASetAnyName)
{
    TRootEquationProperties root;
    TPropertyNotifications notifications;
    root.AddOnChangeNotifier(notifications.Handler());
    const struct
    {
        const char* name;
        const char* result;
    } cases[] = {
        {"DejaVu Sans Mono", "Cambria Math"}, // installed, no MATH table
        {"No Such Font", "Cambria Math"},
        {"Latin Modern Math", "Latin Modern Math"},
        {"Latin Modern Math", "Latin Modern Math"}, // the same again: no notification
    };
    // A rejected name leaves the root at its default and sends nothing, so the single notification
    // counted below comes from the first accepted Latin Modern Math.
    for (const auto& c : cases) {
        root.SetFontname(QString::fromLatin1(c.name));
        EXPECT_EQ(root.Fontname(), QString::fromLatin1(c.result)) << c.name;
    }
    EXPECT_EQ(notifications.Calls.size(), 1u);

    TEquationProperties properties;
    TCustomEquationProperties& custom = properties;
    // Through the base reference a plain set keeps even an unknown name, unlike a root.
    custom.SetFontname(QStringLiteral("No Such Font"));
    EXPECT_EQ(properties.Fontname(), QStringLiteral("No Such Font"));
}
