#pragma once

#include "richtext/model/RVEditor.h"
#include "richtext/model/RVStyle.h"
#include "richtext/view/EditorControl.h"
#include "tests/richtext/model/RVEditTestDocument.h"

#include <QTest>
#include <gtest/gtest.h>

// An editor on screen (offscreen) with a small document of plain paragraphs.
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        View.resize(420, 300);
        View.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
        View.setFocus();
    }

    // Paragraphs as in rvtest::AddParagraph ("ab|cd" is one paragraph of two runs),
    // with the caret at the start.
    void Load(const QStringList& paragraphs)
    {
        rvtest::AddParagraphs(View.RVData(), paragraphs);
        View.Format();
        View.SetSelectionBounds(0, 1, 0, 1);
    }

    // A point inside an item's first line, at a fraction of its width.
    QPoint PointIn(const rv::TCustomRVData& data, int itemNo, double fraction = 0.5)
    {
        const QRect rect = View.GetItemClientRect(data, itemNo);
        EXPECT_FALSE(rect.isEmpty()) << "item " << itemNo;
        return QPoint(rect.left() + int(rect.width() * fraction), rect.center().y());
    }

    QString Text() { return rvtest::Describe(View.RVData()); }
    rv::TRVSelection Selection() { return View.Model().GetTopLevelEditor().GetSelectionBounds(); }

    rv::EditorControl View;
};
