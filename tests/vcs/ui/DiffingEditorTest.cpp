/*
 * Drives TFrmDiffingEditor, which shows my file on the left and the other file on the right.
 * Blocks can be copied across before the left side is accepted or saved. The fixture replaces
 * QZAskQuestionHook so that questions are recorded and answered with the value in answer instead
 * of being shown, and TearDown clears the hook. Tests cover the encoding of a saved result, sides
 * that are empty or missing, accepting an empty result, and where a pane paints a changed
 * character red.
 */
#include "core/QZHooks.h"
#include "tests/support/FileTree.h"
#include "vcs/ui/DiffPane.h"
#include "vcs/ui/FrmDiffingEditor.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

class DiffingEditor : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each question's text is appended to questions, and the hook returns answer. In the tests
        // below, 2 rejects and 1 accepts.
        QZAskQuestionHook = [this](void*, int, const QString&, const QStringList&, const QString& AText) {
            questions.append(AText);
            return answer;
        };
    }
    // Clearing the hook keeps later code from calling into a fixture that no longer exists.
    void TearDown() override { QZAskQuestionHook = nullptr; }

    QString Write(const QString& AName, const QByteArray& AData)
    {
        return WriteFileBytes(dir.filePath(AName), AData);
    }
    static QByteArray Read(const QString& APath) { return ReadFileBytes(APath); }

    QTemporaryDir dir;
    QStringList questions;
    int answer = 2;
};

TEST_F(DiffingEditor, MyFileIsOnTheLeftAndTheCopiedResultKeepsItsUtf16Encoding)
{
    // The explicit length 10 is needed because the data holds zero bytes, where construction from
    // a plain string would stop. FF FE is the UTF-16 little-endian byte order mark.
    const QString mine = Write(QStringLiteral("mine.xml"), QByteArray("\xFF\xFE"
                                                                      "a\0\n\0b\0\n\0",
                                                                      10));
    const QString theirs = Write(QStringLiteral("theirs.xml"), "a\nc\n");
    TFrmDiffingEditor form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorvel Diffing Editor"));
    EXPECT_EQ(form.lblLeftFile->text(), QStringLiteral("My file"));
    form.CompareFiles(mine, theirs);
    ASSERT_EQ(form.SynEdit1->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(form.SynEdit2->toPlainText(), QStringLiteral("a\nc"));
    EXPECT_TRUE(form.acFileAcceptLeftSide->isEnabled());

    // The copy turns my "b" into their "c".
    form.CopyBlockToLeft(1);
    EXPECT_EQ(form.GetResultString(), QStringLiteral("a\nc\n"));
    ASSERT_TRUE(form.SaveResultTo(mine));
    // The saved result keeps the left file's UTF-16 encoding and byte order mark rather than
    // taking the right file's plain bytes.
    EXPECT_EQ(Read(mine), QByteArray("\xFF\xFE"
                                     "a\0\n\0c\0\n\0",
                                     10));
}

TEST_F(DiffingEditor, AnEmptyOrMissingSideComparesNothingAndCannotBeAccepted)
{
    const QString mine = Write(QStringLiteral("mine.xml"), "a\n");
    const QString empty = Write(QStringLiteral("empty.xml"), "");
    // An empty file and a missing one behave the same: nothing is shown and accepting is disabled.
    for (const QString& other : {empty, dir.filePath(QStringLiteral("missing.xml"))}) {
        TFrmDiffingEditor form;
        form.CompareFiles(mine, other);
        EXPECT_TRUE(form.SynEdit1->toPlainText().isEmpty());
        EXPECT_FALSE(form.acFileAcceptLeftSide->isEnabled());
        // Triggering a disabled action does nothing, so the dialog keeps its Rejected result.
        form.acFileAcceptLeftSide->trigger();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
}

TEST_F(DiffingEditor, AnEmptyResultIsAcceptedOnlyWhenTheUserSaysSo)
{
    TFrmDiffingEditor form;
    form.CompareStrings(QStringLiteral("mine"), QStringLiteral("\n"));
    // The right side is a lone line break, so copying block 0 leaves an empty result.
    form.CopyBlockToLeft(0);
    ASSERT_EQ(form.GetResultString(), QString());

    answer = 2;
    // An empty result asks one question before accepting. An answer of 2 keeps the dialog
    // rejected.
    form.acFileAcceptLeftSide->trigger();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    answer = 1;
    form.acFileAcceptLeftSide->trigger();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The red pixels of each pane lie within the changed character's column only.
TEST_F(DiffingEditor, OnlyTheChangedCharacterIsPaintedRed)
{
    TFrmDiffingEditor form;
    form.CompareLists({QStringLiteral("abcdef")}, {QStringLiteral("abXdef")});
    form.show();
    for (TQZDiffPane* pane : {form.SynEdit1, form.SynEdit2}) {
        const QImage image = pane->viewport()->grab().toImage();
        QTextCursor cursor(pane->document());
        // Positions 2 and 3 bound the third character, 'c' on the left and 'X' on the right, so
        // from and to are its left and right edges.
        cursor.setPosition(2);
        const int from = pane->cursorRect(cursor).left();
        cursor.setPosition(3);
        const int to = pane->cursorRect(cursor).left();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // Only strongly red pixels count, and each must lie within one pixel of that
                // character's column.
                if (colour.red() > 200 && colour.green() < 120 && colour.blue() < 120) {
                    ++red;
                    EXPECT_TRUE(x >= from - 1 && x <= to + 1) << x;
                }
            }
        EXPECT_GT(red, 0);
    }
}

} // namespace
