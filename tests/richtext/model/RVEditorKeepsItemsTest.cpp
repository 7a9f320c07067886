/*
 * Tests that editor operations keep the existing item objects, and state they hold outside the
 * stream, instead of rebuilding them. TFlaggedObject holds Flag and Conversions, which SaveRVF
 * never writes, so an object read back from a stream would have Flag false. Each test checks Flag
 * and item addresses after deleting, style conversion, undo and redo. Other tests check that
 * extra-property edits mark the layout dirty only when the item asks, and that ResizeItemEd sets
 * the height before the width as one undo step.
 */
#include "RVEditTestDocument.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVItemFactory.h"
#include "richtext/model/RVRectItem.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rvtest;

namespace {

// An object with state that is not streamed and a caption style it converts itself.
class TFlaggedObject : public TRVRectItemInfo
{
public:
    // Used both as the item's style number and as the key AddObject registers with the item
    // factory.
    static constexpr int StyleNumber = -778;

    TFlaggedObject() : TRVRectItemInfo(StyleNumber) {}
    QString ClassName() const override { return QStringLiteral("TFlaggedObject"); }

    bool Flag = false;
    int CaptionStyle = 0;
    int Conversions = 0;

    // Gives text-style conversion a style number to pass to this object.
    int GetAssociatedTextStyleNo() const override { return CaptionStyle; }
    void ApplyStyleConversion(const TRVStyleConversion& convert, void* userData) override
    {
        ++Conversions;
        // The false argument marks the call as not applied to text; in the conversion test the
        // handler maps it to 2.
        CaptionStyle = convert(CaptionStyle, userData, false);
    }
    void SaveRVF(TRVFItemLines& out, const TCustomRVData&) const override
    {
        // Only CaptionStyle goes into the stream; Flag and Conversions do not.
        out.Lines.push_back(TRVFLineBuilder().Int(CaptionStyle).Line());
    }
    void ReadRVFLine(const QByteArray& line, TRVFLineContext&) override
    {
        CaptionStyle = TRVFLineParser(line).Int();
    }
};

TFlaggedObject& AddObject(TCustomRVData& data)
{
    // Lets a stream that names this style number build a TFlaggedObject; registration happens
    // again on each call.
    RegisterItemClass(TFlaggedObject::StyleNumber,
                      [](TCustomRVData*) { return std::make_unique<TFlaggedObject>(); });
    auto object = std::make_unique<TFlaggedObject>();
    // Flag marks this very instance, and rvioSameAsPrev keeps the object in the previous item's
    // paragraph.
    object->Flag = true;
    object->ItemOptions.Include(rvioSameAsPrev);
    TFlaggedObject& added = *object;
    data.AddItem(std::move(object));
    return added;
}

TEST(RVEditorKeepsItemsTest, DeletingAParagraphEndKeepsTheObjectsOfTheJoinedTail)
{
    TRVDocument doc;
    AddParagraphs(doc.Data(), {QStringLiteral("abc"), QStringLiteral("de")});
    TFlaggedObject& object = AddObject(doc.Data());
    AddParagraph(doc.Data(), QStringLiteral("fg"));
    // Items are now "abc", "de" in a new paragraph, then the object and "fg" in the same paragraph
    // as "de".
    doc.Data().GetItem(3).ItemOptions.Include(rvioSameAsPrev);
    TCustomRVItemInfo& tail = doc.Data().GetItem(1);
    TRVEditor editor(doc.Data());
    // From offset 4 in item 0 (after "abc") to offset 1 in item 1 (before "de"), so only the
    // paragraph break is selected.
    editor.SetSelectionBounds(0, 4, 1, 1);

    ASSERT_TRUE(editor.DeleteSelection());
    EXPECT_EQ(Describe(doc.Data()), QStringLiteral("abc|de|<-778>|fg"));
    // Joining the paragraphs keeps the tail's own objects: item 1 is still the same "de" and item
    // 2 the same object.
    EXPECT_EQ(&doc.Data().GetItem(1), &tail);
    EXPECT_EQ(&doc.Data().GetItem(2), static_cast<TCustomRVItemInfo*>(&object));
    EXPECT_TRUE(object.Flag);

    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Describe(doc.Data()), QStringLiteral("abc/de|<-778>|fg"));
    EXPECT_EQ(&doc.Data().GetItem(2), static_cast<TCustomRVItemInfo*>(&object));
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(Describe(doc.Data()), QStringLiteral("abc|de|<-778>|fg"));
    EXPECT_TRUE(object.Flag);
}

TEST(RVEditorKeepsItemsTest, ConversionReachesCellsAndAsksObjectsKeepingEveryItem)
{
    TRVDocument doc;
    // Two more text styles, so the numbers 1 and 2 returned by the handler exist.
    doc.Style().TextStyles().Add();
    doc.Style().TextStyles().Add();
    AddParagraph(doc.Data(), QStringLiteral("text"));
    TRVTableItemInfo& table = AddTable(doc.Data(), 1, 2);
    AddParagraph(doc.Data(), QStringLiteral("before"));
    TFlaggedObject& object = AddObject(doc.Data());
    TRVEditor editor(doc.Data());
    // Text runs go to style 1; the object's caption style, asked with appliedToText false, goes to
    // 2.
    editor.OnStyleConversion = [](int, void*, bool appliedToText, int& newStyleNo) {
        newStyleNo = appliedToText ? 1 : 2;
    };
    const QByteArray before = Snapshot(doc.Data());
    editor.SelectAll();

    // SelectAll covers the cells too, so both cells of the 1x2 table must be converted; items 1
    // and 3 must keep their addresses.
    ASSERT_TRUE(editor.ApplyStyleConversion(nullptr));
    EXPECT_EQ(&doc.Data().GetItem(1), static_cast<TCustomRVItemInfo*>(&table));
    EXPECT_EQ(&doc.Data().GetItem(3), static_cast<TCustomRVItemInfo*>(&object));
    EXPECT_EQ(doc.Data().GetItemStyle(0), 1);
    EXPECT_EQ(table.Cells(0, 0)->GetItemStyle(0), 1);
    EXPECT_EQ(table.Cells(0, 1)->GetItemStyle(0), 1);
    // The object is asked exactly once, and Flag shows it was not replaced.
    EXPECT_EQ(object.Conversions, 1);
    EXPECT_EQ(object.CaptionStyle, 2);
    EXPECT_TRUE(object.Flag);

    // One step, undone through the object's own hook.
    ASSERT_EQ(editor.UndoCount(), 1);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Snapshot(doc.Data()), before);
    // Undo put CaptionStyle back to 0 in the same object, not in a copy.
    EXPECT_EQ(object.CaptionStyle, 0);
    EXPECT_EQ(&doc.Data().GetItem(3), static_cast<TCustomRVItemInfo*>(&object));
}

TEST(RVEditorKeepsItemsTest, ParagraphConversionReachesCells)
{
    TRVDocument doc;
    doc.Style().ParaStyles().Add();
    AddParagraph(doc.Data(), QStringLiteral("text"));
    TRVTableItemInfo& table = AddTable(doc.Data(), 2, 1);
    AddParagraph(doc.Data(), QStringLiteral("after"));
    TRVEditor editor(doc.Data());
    // Every paragraph goes to paragraph style 1, added above.
    editor.OnParaStyleConversion = [](int, void*, bool, int& newStyleNo) {
        newStyleNo = 1;
    };
    editor.SelectAll();

    ASSERT_TRUE(editor.ApplyParaStyleConversion(nullptr));
    // Row 1 of the 2x1 table is reached, and so is "after", item 2.
    EXPECT_EQ(table.Cells(1, 0)->GetItemPara(0), 1);
    EXPECT_EQ(doc.Data().GetItemPara(2), 1);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(table.Cells(1, 0)->GetItemPara(0), 0);
}

TEST(RVEditorKeepsItemsTest, ExtraPropertyStepsLayOutAgainOnlyWhenThePropertyAsks)
{
    // Property 200 changes the size, 201 only the look.
    struct TPropertyItem : TRVRectItemInfo
    {
        TPropertyItem() : TRVRectItemInfo(-780) {}
        QString ClassName() const override { return QStringLiteral("TPropertyItem"); }
        bool GetExtraIntProperty(int prop, int& value) const override
        {
            // Size answers rvepCustom1 and Colour any other property, but only the two custom
            // properties report success.
            value = prop == rvepCustom1 ? Size : Colour;
            return prop == rvepCustom1 || prop == rvepCustom2;
        }
        bool SetExtraIntProperty(int prop, int value) override
        {
            (prop == rvepCustom1 ? Size : Colour) = value;
            return prop == rvepCustom1 || prop == rvepCustom2;
        }
        // Only the size property asks for the layout to be redone.
        bool GetExtraIntPropertyReformat(int prop) const override { return prop == rvepCustom1; }
        int Size = 1;
        int Colour = 2;
    };
    TRVDocument doc;
    auto object = std::make_unique<TPropertyItem>();
    TPropertyItem& item = *object;
    doc.Data().AddItem(std::move(object));
    TRVEditor editor(doc.Data());

    // The dirty flag is cleared first, so after each call it shows whether that step asked for a
    // new layout.
    doc.Data().SetLayoutDirty(false);
    ASSERT_TRUE(editor.SetItemExtraIntPropertyEd(0, rvepCustom2, 7));
    EXPECT_FALSE(doc.Data().LayoutDirty());
    ASSERT_TRUE(editor.SetItemExtraIntPropertyEd(0, rvepCustom1, 9));
    EXPECT_TRUE(doc.Data().LayoutDirty());
    // Properties the item doesn't report are refused; the two undos below are enough to restore
    // both values.
    EXPECT_FALSE(editor.SetItemExtraIntPropertyEd(0, rvepCustom3, 1));
    EXPECT_FALSE(editor.SetItemExtraStrPropertyEd(0, rvespCustom1, QStringLiteral("x")));

    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(item.Size, 1);
    EXPECT_EQ(item.Colour, 2);
    // Redo replays the older step first, which set the colour to 7.
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(item.Colour, 7);
}

TEST(RVEditorKeepsItemsTest, ResizingSetsTheHeightThenTheWidthAsOneStep)
{
    struct TRecordingPicture : TRVGraphicItemInfo
    {
        bool SetExtraIntProperty(int prop, int value) override
        {
            // Records the order of property sets before passing each one on to the picture.
            Calls.push_back(prop);
            return TRVGraphicItemInfo::SetExtraIntProperty(prop, value);
        }
        std::vector<int> Calls;
    };
    TRVDocument doc;
    AddParagraph(doc.Data(), QStringLiteral("a"));
    auto picture = std::make_unique<TRecordingPicture>();
    picture->ImageWidth = 10;
    picture->ImageHeight = 5;
    // Joins the paragraph of "a", so the picture is item 1.
    picture->ItemOptions.Include(rvioSameAsPrev);
    TRecordingPicture& item = *picture;
    doc.Data().AddItem(std::move(picture));
    TRVEditor editor(doc.Data());

    // Resizes to 40 wide and 20 high, and both sets must form a single undo step.
    ASSERT_TRUE(editor.ResizeItemEd(1, 40, 20));
    EXPECT_EQ(item.Calls, (std::vector<int>{rvepImageHeight, rvepImageWidth}));
    EXPECT_EQ(editor.UndoCount(), 1);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(item.ImageWidth, 10);
    EXPECT_EQ(item.ImageHeight, 5);
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(item.ImageWidth, 40);
    EXPECT_EQ(&doc.Data().GetItem(1), static_cast<TCustomRVItemInfo*>(&item));
    // Item 0 is text and can't be resized.
    EXPECT_FALSE(editor.ResizeItemEd(0, 40, 20));
}

} // namespace
