/*
 * Tests pasting RTF through the clipboard into TQZRichView. It covers RTF under either MIME name,
 * the editor's own clipboard stream taking priority over RTF, and RTF that breaks off partway.
 * Reset leaves a single "start" paragraph with the caret after its five characters (offset 6,
 * since offsets count from 1). Paste hands the MIME data to the system clipboard and then calls
 * the view's Paste, and Text joins every item's text for the checks.
 */
#include "topic/view/QZRichView.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"
#include "richtext/view/RVClipboard.h"
#include "topic/QZLinkRef.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/rtf/") + QLatin1String(name));
    // If the fixture file cannot be opened, this returns an empty array, and the paste assertions
    // then fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RichViewRTFPasteTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }

    void Reset()
    {
        View.RVData().Clear();
        View.RVData().AddNL(QStringLiteral("start"), 0, 0);
        View.Format();
        View.SetSelectionBounds(0, 6, 0, 6);
    }

    bool Paste(QMimeData* mime)
    {
        // The clipboard takes ownership of the MIME object, so callers pass it as a raw pointer
        // and do not delete it.
        QApplication::clipboard()->setMimeData(mime);
        return View.Paste();
    }

    QString Text()
    {
        QString text;
        for (int itemNo = 0; itemNo < View.RVData().ItemCount(); ++itemNo)
            text += View.RVData().GetItemText(itemNo);
        return text;
    }

    TQZRichView View;
};

TEST_F(RichViewRTFPasteTest, RTFOfEitherNameIsPastedWithItsLinksAndStyles)
{
    for (const char* type : {"text/rtf", "application/rtf"}) {
        // Each MIME name starts again from the one-paragraph document, so the first paste cannot
        // affect the second.
        Reset();
        auto* mime = new QMimeData;
        mime->setData(QLatin1String(type), Fixture("hyperlink.rtf"));
        // Plain text is offered alongside the RTF, so the link and style checks show that the RTF
        // was the format read.
        mime->setText(QStringLiteral("plain"));
        ASSERT_TRUE(Paste(mime)) << type;
        rv::TCustomRVItemInfo* link = nullptr;
        for (int itemNo = 0; itemNo < View.RVData().ItemCount() && !link; ++itemNo)
            if (View.RVData().GetItemText(itemNo) == QLatin1String("help site"))
                link = &View.RVData().GetItem(itemNo);
        ASSERT_NE(link, nullptr) << type;
        EXPECT_EQ(TQZLinkRef(*link).ObjectType(), otInternetLink);
        EXPECT_EQ(TQZLinkRef(*link).DataValue(QStringLiteral("T")), "https://www.example.com/help");
        // StyleNo indexes the view's text styles, which shows the font and bold style from the RTF
        // were carried over.
        const rv::TFontInfo& style = View.Style().TextStyles()[link->StyleNo];
        EXPECT_EQ(style.FontName, QStringLiteral("Liberation Serif"));
        EXPECT_TRUE(style.Style.Contains(rv::fsBold));
    }
}

TEST_F(RichViewRTFPasteTest, OurOwnStreamWinsOverRTF)
{
    rv::TRVStyle style;
    rv::TCustomRVData own(nullptr, &style);
    own.AddNL(QStringLiteral("own"), 0, 0);
    // A separate data object with its own style sheet produces the editor's own clipboard format,
    // which should win over the RTF added next.
    std::unique_ptr<QMimeData> mime = rv::CreateClipboardData(own, {});
    mime->setData(QStringLiteral("text/rtf"), "{\\rtf1 other\\par}");
    ASSERT_TRUE(Paste(mime.release()));
    EXPECT_TRUE(Text().contains(QStringLiteral("own")));
    EXPECT_FALSE(Text().contains(QStringLiteral("other")));
}

TEST_F(RichViewRTFPasteTest, CraftedRTFPastesWhatWasReadBeforeItsFault)
{
    auto* mime = new QMimeData;
    // Three hundred braces that are never closed follow the first paragraph. The paste must still
    // succeed and keep "kept", while "lost" after them is dropped.
    mime->setData(QStringLiteral("text/rtf"), "{\\rtf1 kept\\par " + QByteArray(300, '{') + "lost");
    ASSERT_TRUE(Paste(mime));
    EXPECT_TRUE(Text().contains(QStringLiteral("kept")));
    EXPECT_FALSE(Text().contains(QStringLiteral("lost")));
}

} // namespace
