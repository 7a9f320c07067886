/*
 * Tests drive the HTML code dialog through its three modes: static code, a merged file and merged
 * web content. Each test opens the dialog on a link item holding some data, works its controls and
 * reads back what ApplyToLink writes into a fresh link. The fixture points the registry at a
 * per-test temporary folder and clears it again in TearDown, so stored settings can't leak between
 * tests. File dialogs are answered ahead of time by ChooseNext, which must run before the click
 * that opens the modal dialog, because that click blocks until the dialog closes.
 */
#include "editor/dialogs/QZCodeFindBar.h"
#include "editor/dialogs/UInsertHTMLCode.h"
#include "editor/memo/SyntaxQZHTMLEdit.h"
#include "editor/topic/IQZObjectDialogFactory.h"
#include "platform/registry/Registry.h"
#include "tests/editor/dialogs/DialogTestHelpers.h"
#include "tests/support/TModalDialogDriver.h"
#include "tests/support/InMemoryStore.h"
#include "topic/QZLink.h"
#include "topic/QZTopicDocument.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class InsertHTMLCode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Registry reads and writes go below the temporary folder, which is deleted with the
        // fixture.
        platform::registry::setRegistryFolder(FDir.filePath(QStringLiteral("registry")));
    }
    // Undoes the folder set in SetUp so later tests don't use a folder that no longer exists.
    void TearDown() override { platform::registry::setRegistryFolder(QString()); }

    // Opens the dialog on an item holding AData (none for a new item).
    void Open(const QString& AData, TQZDataAbstractionLayer* ADAL = nullptr, TQZObjectType AType = otHtmlCode)
    {
        TQZObjectDialogContext context;
        // With no store, file paths are shown as stored;
        // AProjectFileShowsInFullAndIsStoredRelative passes a store to get project-relative
        // handling.
        context.DAL = ADAL;
        Dialog = std::make_unique<TFrmInsertHTMLCode>(context);
        // The link is built on the fixture document's RVData, and AType selects plain or inline
        // HTML code.
        TQZLink link(&Document.RVData());
        link.SetObjectType(AType);
        link.SetDataValue(QString(), AData);
        Dialog->Init(link, QString(), false);
        // The dialog is shown so that visibility and focus checks give real answers.
        ShowForTest(*Dialog);
    }
    // Applies the dialog to a new link, so the result holds only what the dialog writes; AType, if
    // given, receives the type it set.
    QString Written(TQZObjectType* AType = nullptr)
    {
        TQZLink link(&Document.RVData());
        Dialog->ApplyToLink(link);
        if (AType)
            *AType = link.ObjectType();
        return link.DataString();
    }
    QString Code() const { return Dialog->EdCode->Text(); }
    QString Path(const QString& AName) const { return FDir.filePath(AName); }
    void WriteFile(const QString& AName, const QByteArray& ABytes) const
    {
        QFile file(Path(AName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
    }
    QByteArray ReadFile(const QString& AName) const
    {
        QFile file(Path(AName));
        // An unreadable file gives an empty array, so the comparison fails instead of the test
        // stopping.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The next file dialog takes this file.
    static void ChooseNext(const QString& AFileName)
    {
        // WhenModalOpens runs the handler when the next QFileDialog opens; the handler types the
        // name into the dialog's file name field and accepts it, which ends the blocking click.
        WhenModalOpens<QFileDialog>([AFileName](QFileDialog* AFileDialog) {
            AFileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(AFileName);
            QMetaObject::invokeMethod(AFileDialog, "accept");
        });
    }

    TQZTopicDocument Document;
    std::unique_ptr<TFrmInsertHTMLCode> Dialog;

private:
    QTemporaryDir FDir;
};

} // namespace

TEST_F(InsertHTMLCode, TheModesSwitchTheFieldAndTheCode)
{
    // A "#MERGE " reference with an http address opens in web mode, with the address in the field
    // and the code editor disabled.
    Open(QStringLiteral("#MERGE https://example.com/part.html"));
    EXPECT_TRUE(Dialog->rbWeb->isChecked());
    EXPECT_EQ(Dialog->edFile->text(), QStringLiteral("https://example.com/part.html"));
    EXPECT_FALSE(Dialog->EdCode->isEnabled());

    // File mode clears the field, makes it read-only behind a browse button and seeds the code
    // with the bare "#MERGE " prefix; static mode then empties the code again.
    ClickButton(*Dialog, QStringLiteral("Merge Content of File"));
    EXPECT_EQ(Dialog->edFile->text(), QString());
    EXPECT_TRUE(Dialog->edFile->isReadOnly());
    EXPECT_TRUE(Dialog->btnFile->isVisible());
    EXPECT_EQ(Code(), QStringLiteral("#MERGE "));

    ClickButton(*Dialog, QStringLiteral("Static HTML Code"));
    EXPECT_EQ(Code(), QString());
    EXPECT_FALSE(Dialog->edFile->isEnabled());
    EXPECT_FALSE(Dialog->btnFile->isVisible());
    EXPECT_TRUE(Dialog->EdCode->isEnabled());

    ClickButton(*Dialog, QStringLiteral("Merge Web Content"));
    EXPECT_EQ(Dialog->edFile->text(), QStringLiteral("https://"));
    EXPECT_FALSE(Dialog->edFile->isReadOnly());
    QTest::keyClicks(Dialog->edFile, QStringLiteral("example.org"));
    EXPECT_EQ(Written(), QStringLiteral("#MERGE https://example.org\r\n"));
}

TEST_F(InsertHTMLCode, ItemsOpenInTheirModeAndWriteTheirCode)
{
    struct TCase
    {
        const char* Data;
        TQZObjectType Type;
        const char* Mode;
        const char* Field;
        const char* Written;
    };
    // Each case gives the stored data, the type passed in and expected back, the radio label
    // expected checked, the expected field text and the expected written data. The second case
    // shows leading blanks and trailing blank lines dropped with one CRLF kept; the third keeps
    // the scheme's case; the fourth, a backslash path, opens in file mode.
    const TCase cases[] = {
        // Without the blank the text is code, not a reference.
        {"#MERGEhttps://example.com", otHtmlCode, "Static HTML Code", "", "#MERGEhttps://example.com\r\n"},
        {"  <b>x</b>\r\n\r\n", otHtmlCodeInline, "Static HTML Code", "", "<b>x</b>\r\n"},
        {"#MERGE HTTP://Example.com", otHtmlCode, "Merge Web Content", "HTTP://Example.com",
         "#MERGE HTTP://Example.com\r\n"},
        {"#MERGE snippets\\part.htm", otHtmlCode, "Merge Content of File", "snippets\\part.htm",
         "#MERGE snippets\\part.htm\r\n"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Data);
        Open(QString::fromUtf8(test.Data), nullptr, test.Type);
        EXPECT_TRUE(ControlNamed<QRadioButton>(*Dialog, QString::fromUtf8(test.Mode))->isChecked());
        EXPECT_EQ(Dialog->edFile->text(), QString::fromUtf8(test.Field));
        // The type starts at otHtmlCode, so the inline case proves that Written reports the type
        // the dialog set.
        TQZObjectType type = otHtmlCode;
        EXPECT_EQ(Written(&type), QString::fromUtf8(test.Written));
        EXPECT_EQ(type, test.Type);
    }
}

TEST_F(InsertHTMLCode, AProjectFileShowsInFullAndIsStoredRelative)
{
    // The store's project folder is evidently /work/project: "snippets/part.htm" is shown in full
    // as "/work/project/snippets/part.htm" and written back relative.
    InMemoryStore store{InMemoryStore::Reading, InMemoryStore::kProjectFile};
    Open(QStringLiteral("#MERGE snippets/part.htm"), &store);
    EXPECT_EQ(Dialog->edFile->text(), QStringLiteral("/work/project/snippets/part.htm"));
    EXPECT_EQ(Written(), QStringLiteral("#MERGE snippets/part.htm\r\n"));

    // ChooseNext must come before the click; the file is written before the click so it exists
    // when the dialog picks it.
    ChooseNext(Path(QStringLiteral("chosen.html")));
    WriteFile(QStringLiteral("chosen.html"), "<p>x</p>");
    ClickButton(*Dialog, QStringLiteral("..."));
    EXPECT_EQ(Dialog->edFile->text(), Path(QStringLiteral("chosen.html")));
    // The chosen file lies in the temporary folder, outside the project folder, so its relative
    // path climbs out with "../../".
    EXPECT_TRUE(Written().startsWith(QStringLiteral("#MERGE ../../")));
}

TEST_F(InsertHTMLCode, LoadingReadsUtf8ElseTheWindowsCodePageAndEndsInStaticMode)
{
    struct TCase
    {
        const char* Name;
        QByteArray Bytes;
    };
    // The first two cases are the same text in UTF-8, without and with a byte order mark; the
    // third holds bytes that aren't valid UTF-8, so the Windows code page is used. All three must
    // give the same written text.
    const TCase cases[] = {
        {"utf-8", QByteArray("<p>\xc3\xa4\xe2\x82\xac</p>")},
        {"utf-8 with a byte order mark", QByteArray("\xef\xbb\xbf<p>\xc3\xa4\xe2\x82\xac</p>")},
        {"windows-1252", QByteArray("<p>\xe4\x80</p>")},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The dialog starts in web mode, so the check that static mode is on afterwards shows that
        // loading switches the mode.
        Open(QStringLiteral("#MERGE https://example.com"));
        WriteFile(QStringLiteral("snippet.htm"), test.Bytes);
        ChooseNext(Path(QStringLiteral("snippet.htm")));
        ClickButton(*Dialog, QStringLiteral("Load from File"));
        EXPECT_TRUE(Dialog->rbStatic->isChecked());
        EXPECT_EQ(Written(), QStringLiteral("<p>\u00e4\u20ac</p>\r\n"));
    }
}

TEST_F(InsertHTMLCode, SavingWritesUtf8)
{
    Open(QStringLiteral("<p>\u00e4\u20ac</p>"));
    ChooseNext(Path(QStringLiteral("saved.txt")));
    ClickButton(*Dialog, QStringLiteral("Save to File"));
    // The saved bytes begin directly with "<p>", so no byte order mark is written, and the text
    // ends in CRLF.
    EXPECT_EQ(ReadFile(QStringLiteral("saved.txt")), QByteArray("<p>\xc3\xa4\xe2\x82\xac</p>\r\n"));
}

TEST_F(InsertHTMLCode, CtrlFSearchesTheCodeAndEscapeClosesTheBarBeforeTheDialog)
{
    Open(QStringLiteral("<div>\r\n<p>Div</p>\r\n</div>"));
    TSyntaxHTMLEdit& code = *Dialog->EdCode;
    code.setFocus();
    // Ctrl+F in the code editor opens the find bar and gives its edit the focus.
    QTest::keyClick(&code, Qt::Key_F, Qt::ControlModifier);
    TQZCodeFindBar& bar = *Dialog->FindBar;
    ASSERT_TRUE(bar.isVisible());
    ASSERT_TRUE(bar.EdFind->hasFocus());
    QTest::keyClicks(bar.EdFind, QStringLiteral("div"));

    struct TStep
    {
        Qt::KeyboardModifiers Modifiers;
        int Start;
    };
    // Ignoring case, on from the selection, around the end and back.
    const TStep steps[] = {{Qt::NoModifier, 1},
                           {Qt::NoModifier, 10},
                           {Qt::NoModifier, 21},
                           {Qt::NoModifier, 1},
                           {Qt::ShiftModifier, 21}};
    for (const TStep& step : steps) {
        QTest::keyClick(bar.EdFind, Qt::Key_Return, step.Modifiers);
        EXPECT_EQ(code.SelStart(), step.Start);
        EXPECT_EQ(code.SelLength(), 3);
    }
    bar.EdFind->setText(QStringLiteral("span"));
    // FindNext(true) on a term that is absent returns false and leaves the last selection and the
    // dialog as they were.
    EXPECT_FALSE(bar.FindNext(true));
    EXPECT_EQ(code.SelStart(), 21);
    EXPECT_TRUE(Dialog->isVisible());

    // The first Escape closes only the bar and returns focus to the code; the second Escape from
    // the code rejects the dialog.
    QTest::keyClick(bar.EdFind, Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_TRUE(code.hasFocus());
    QTest::keyClick(&code, Qt::Key_Escape);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
}
