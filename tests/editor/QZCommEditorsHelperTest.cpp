/*
 * Exercises TQZCommEditorsHelper, the singleton that remembers the last entered control, publishes
 * its selection as cekSelection events on the TQZCommBase bus and carries out text commands
 * against that control. Plain Qt edits are sent after a 5 ms delay and then polled for selection
 * changes. A TQZRichView gets a 500 ms delay and no polling, and its payloads are built with
 * GetPluginPayload in the requested formats. SelectionListener collects the published payloads
 * while it lives, and the tests spin the event loop with QTest waits because sends run from the
 * bridge's timer.
 */
#include "editor/bridge/QZCommEditorsHelper.h"

#include "core/delphi/Exceptions.h"
#include "core/json/JSONObject.h"
#include "core/tlcLogSystem.h"
#include "richtext/model/RVItem.h"
#include "tests/topic/TopicTestDocument.h"
#include "topic/view/QZRichView.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Listens to the bus's selection events while it lives.
class SelectionListener
{
public:
    // Payloads is declared before FListener, so it exists before the callback is built. The
    // callback ignores every event kind except cekSelection and leaves the bool parameter
    // untouched.
    SelectionListener()
        : FListener([this](TQZCommBase*, TQZCommEventKind AKind, const IJSONObject& APayload, bool&) {
              if (AKind == cekSelection)
                  Payloads.push_back(APayload);
          })
    {
        // The destructor unregisters the same object, so the listener's scope bounds how long
        // payloads are collected.
        TQZCommBase::Instance()->RegisterEventListener(FListener);
    }
    ~SelectionListener() { TQZCommBase::Instance()->UnRegisterEventListener(FListener); }

    bool WaitForPayload(int ATimeout = 1000)
    {
        // qWaitFor processes events, which lets the bridge's timer fire, and returns false if no
        // payload arrived within ATimeout ms.
        return QTest::qWaitFor([this] { return !Payloads.empty(); }, ATimeout);
    }
    std::vector<IJSONObject> Payloads;

private:
    TQZEvent FListener;
};

class BridgeTest : public ::testing::Test
{
protected:
    // Bridge is shared by every test and would otherwise keep pointing at a control destroyed at
    // the end of the test.
    void TearDown() override { Bridge->SetLastEnteredControl(nullptr); }

    IJSONObject Perform(const QString& ACommand, const IJSONObject& APayload)
    {
        return TQZCommBase::Instance()->PerformCommand(ACommand, APayload);
    }

    TQZCommEditorsHelper* Bridge = TQZCommEditorsHelper::Instance();
};

TEST_F(BridgeTest, AnEnteredLineEditIsPublishedSoonAndLeavingItPublishesNone)
{
    QLineEdit edit(QStringLiteral("Hello world"));
    edit.setSelection(6, 5);
    SelectionListener listener;
    QElapsedTimer clock;
    clock.start();
    // Entering starts the 5 ms send delay and the polling, so the payload must arrive well under
    // 200 ms.
    Bridge->SetLastEnteredControl(&edit);
    EXPECT_EQ(Bridge->SendDelay(), 5);
    EXPECT_TRUE(Bridge->IsPolling());
    ASSERT_TRUE(listener.WaitForPayload());
    EXPECT_LT(clock.elapsed(), 200);
    const IJSONObject& payload = listener.Payloads.front();
    // A QLineEdit reports editkind 0, and the selection starting at 6 with length 5 in Hello world
    // is world.
    EXPECT_EQ(payload->GetI(QStringLiteral("editkind")), 0);
    EXPECT_EQ(payload->GetI(QStringLiteral("selection.start")), 6);
    EXPECT_EQ(payload->GetI(QStringLiteral("selection.len")), 5);
    EXPECT_EQ(payload->GetS(QStringLiteral("text")), QStringLiteral("world"));
    EXPECT_FALSE(payload->GetB(QStringLiteral("readonly")));

    listener.Payloads.clear();
    // Entering the same control again publishes nothing within 50 ms.
    Bridge->SetLastEnteredControl(&edit);
    QTest::qWait(50);
    EXPECT_TRUE(listener.Payloads.empty());

    // Leaving sends a payload holding only editkind, 7 here, and stops the polling.
    Bridge->SetLastEnteredControl(nullptr);
    ASSERT_TRUE(listener.WaitForPayload());
    EXPECT_EQ(listener.Payloads.front()->AsObject()->Count(), 1);
    EXPECT_EQ(listener.Payloads.front()->GetI(QStringLiteral("editkind")), 7);
    EXPECT_FALSE(Bridge->IsPolling());
}

TEST_F(BridgeTest, ASelectionChangeOfAMemoIsPolledAndPublished)
{
    QPlainTextEdit memo(QStringLiteral("line one\nline two"));
    Bridge->SetLastEnteredControl(&memo);
    // The enter send is allowed through for 30 ms and then cleared, so the payload checked next
    // comes from polling the changed cursor.
    SelectionListener listener;
    QTest::qWait(30);
    listener.Payloads.clear();
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(5);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    ASSERT_TRUE(listener.WaitForPayload());
    EXPECT_EQ(listener.Payloads.front()->GetI(QStringLiteral("editkind")), 1);
    // Positions 5 to 17 of "line one\nline two" cover one, the break and line two; the published
    // text turns the break into \r\n.
    EXPECT_EQ(listener.Payloads.front()->GetS(QStringLiteral("text")), QStringLiteral("one\r\nline two"));
}

TEST_F(BridgeTest, ReplaceTextChangesOnlyAnEditableControl)
{
    QLineEdit edit(QStringLiteral("Hello world"));
    edit.setSelection(6, 5);
    Bridge->SetLastEnteredControl(&edit);
    IJSONObject request = NewJSONObject();
    request->PutS(QStringLiteral("text"), QStringLiteral("Welt"));
    // The command is found under lowercase replacetext as well as ReplaceText, and it replaces the
    // selected world.
    EXPECT_TRUE(Perform(QStringLiteral("replacetext"), request)->GetB(QStringLiteral("success")));
    EXPECT_EQ(edit.text(), QStringLiteral("Hello Welt"));

    edit.setReadOnly(true);
    edit.selectAll();
    // On a read-only edit the text stays as it was and success is false.
    EXPECT_FALSE(Perform(QStringLiteral("ReplaceText"), request)->GetB(QStringLiteral("success")));
    EXPECT_EQ(edit.text(), QStringLiteral("Hello Welt"));
    // A payload that is a string rather than an object also fails.
    EXPECT_FALSE(Perform(QStringLiteral("ReplaceText"), TJSONObject::CreateS(QStringLiteral("x")))
                     ->GetB(QStringLiteral("success")));
    // Rich-text commands need a rich-text editor.
    request->PutS(QStringLiteral("xml"), QStringLiteral("<topic/>"));
    // A QLineEdit is not a rich-text editor, so GetRVFromXML fails and the reply carries no rv
    // key.
    const IJSONObject reply = Perform(QStringLiteral("GetRVFromXML"), request);
    EXPECT_FALSE(reply->GetB(QStringLiteral("success")));
    EXPECT_FALSE(reply->_hasValue(QStringLiteral("rv")));
}

TEST_F(BridgeTest, ARichViewReportsItsSelectionAndRefusesTextWhenReadOnly)
{
    TQZRichView view;
    view.Loaded();
    view.InsertText(QStringLiteral("Alpha beta"));
    // Item 0, offsets 1 to 6, selects Alpha, five characters.
    view.SetSelectionBounds(0, 1, 0, 6);
    Bridge->SetLastEnteredControl(&view);
    // A rich view is sent after 500 ms and is not polled.
    EXPECT_EQ(Bridge->SendDelay(), 500);
    EXPECT_FALSE(Bridge->IsPolling());
    IJSONObject payload = Bridge->GetPluginPayload(TQZPluginSelectionFormats{psfText, psfHTML, psfRVF});
    EXPECT_EQ(payload->GetI(QStringLiteral("editkind")), 2);
    EXPECT_EQ(payload->GetS(QStringLiteral("selection.skind")), QStringLiteral("skeNormal"));
    EXPECT_EQ(payload->GetI(QStringLiteral("selection.len")), 5);
    EXPECT_EQ(payload->GetS(QStringLiteral("text")), QStringLiteral("Alpha"));
    EXPECT_TRUE(payload->GetS(QStringLiteral("html")).contains(QStringLiteral("Alpha")));
    // The HTML form carries no CRLF, unlike the memo text in the polling test.
    EXPECT_FALSE(payload->GetS(QStringLiteral("html")).contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(payload->GetS(QStringLiteral("rv")).isEmpty());

    view.SetReadOnly(true);
    IJSONObject request = NewJSONObject();
    request->PutS(QStringLiteral("text"), QStringLiteral("Omega"));
    EXPECT_FALSE(Perform(QStringLiteral("ReplaceText"), request)->GetB(QStringLiteral("success")));
    // The readonly flag follows the view's state even when only text is requested.
    EXPECT_TRUE(Bridge->GetPluginPayload({psfText})->GetB(QStringLiteral("readonly")));
    view.SetReadOnly(false);
    EXPECT_TRUE(Perform(QStringLiteral("ReplaceText"), request)->GetB(QStringLiteral("success")));
    EXPECT_TRUE(view.Document().AsText(0, true).startsWith(QStringLiteral("Omega beta")));
}

TEST_F(BridgeTest, ReplacingTheTextOfAWholeSelectedLinkKeepsTheLink)
{
    // Each command runs on a fresh view holding See, a tagged text item reading introduction, and
    // first.
    const QString tag = topictest::Tag("TYPE=0|DATA=T=intro");
    for (const auto& [command, key, value] : {std::tuple{"ReplaceText", "text", "Einleitung"},
                                              std::tuple{"ReplaceHTML", "html", "<p>Einleitung</p>"}}) {
        TQZRichView view;
        view.Loaded();
        rv::TCustomRVData& data = view.RVData();
        data.AddNL(QStringLiteral("See "), 0, 0);
        auto link = std::make_unique<rv::TRVTextItemInfo>(0, QStringLiteral("introduction"));
        link->Tag = tag;
        topictest::AddInline(data, std::move(link));
        topictest::AddInline(data, std::make_unique<rv::TRVTextItemInfo>(0, QStringLiteral(" first")));
        view.Format();
        // Item 1, offsets 1 to 13, covers all twelve characters of introduction, so the whole link
        // is selected.
        view.SetSelectionBounds(1, 1, 1, 13);
        Bridge->SetLastEnteredControl(&view);
        IJSONObject request = NewJSONObject();
        request->PutS(QString::fromLatin1(key), QString::fromLatin1(value));
        EXPECT_TRUE(Perform(QString::fromLatin1(command), request)->GetB(QStringLiteral("success")))
            << command;
        EXPECT_EQ(view.Document().AsText(0, true), QStringLiteral("See Einleitung first")) << command;
        // Counting tagged items shows that the new text went into the link item itself and not
        // into an untagged item beside it, and that one link remains.
        int links = 0;
        for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
            if (data.GetItem(itemNo).Tag.isEmpty())
                continue;
            ++links;
            EXPECT_EQ(data.GetItemText(itemNo), QStringLiteral("Einleitung")) << command;
            EXPECT_EQ(data.GetItem(itemNo).Tag, tag) << command;
        }
        EXPECT_EQ(links, 1) << command;
        // Cleared before this iteration's view is destroyed.
        Bridge->SetLastEnteredControl(nullptr);
    }

    // A link object takes the text as its caption.
    TQZRichView view;
    view.Loaded();
    rv::TCustomRVData& data = view.RVData();
    data.AddNL(QStringLiteral("See "), 0, 0);
    auto button = topictest::Object(data, otTopicLink, odButton, QStringLiteral("T=intro"));
    button->Text = QStringLiteral("Introduction");
    topictest::AddInline(data, std::move(button));
    view.Format();
    // A non-text item is selected as offsets 0 to 1.
    view.SetSelectionBounds(1, 0, 1, 1);
    Bridge->SetLastEnteredControl(&view);
    IJSONObject request = NewJSONObject();
    request->PutS(QStringLiteral("text"), QStringLiteral("Einleitung"));
    EXPECT_TRUE(Perform(QStringLiteral("ReplaceText"), request)->GetB(QStringLiteral("success")));
    // There are still two items: the button took the text as its caption in place and kept its
    // T=intro data.
    ASSERT_EQ(data.ItemCount(), 2);
    ASSERT_TRUE(TQZLink::IsNonTextLink(data.GetItem(1)));
    const auto& object = static_cast<const TQZLink&>(data.GetItem(1));
    EXPECT_EQ(object.Text, QStringLiteral("Einleitung"));
    EXPECT_EQ(object.DataValue(QStringLiteral("T")), QStringLiteral("intro"));
}

TEST_F(BridgeTest, ACaretWithoutASelectionGivesEmptyPayloadValues)
{
    TQZRichView view;
    view.Loaded();
    view.InsertText(QStringLiteral("Alpha beta"));
    // Start and end coincide at offset 3, so there is a caret with nothing selected.
    view.SetSelectionBounds(0, 3, 0, 3);
    Bridge->SetLastEnteredControl(&view);
    IJSONObject payload;
    // Every format, XML included, must handle the empty selection without throwing.
    ASSERT_NO_THROW(
        payload = Bridge->GetPluginPayload(TQZPluginSelectionFormats{psfText, psfHTML, psfXML, psfRVF}));
    EXPECT_EQ(payload->GetI(QStringLiteral("selection.len")), 0);
    for (const char* key : {"text", "html", "xml", "rv"})
        EXPECT_TRUE(payload->GetS(QString::fromLatin1(key)).isEmpty()) << key;
}

TEST_F(BridgeTest, AStatusThatCannotBeSentIsNotedOnceAndGoesNoFurther)
{
    // Throws on every selection event the bus delivers.
    TQZEvent failing([](TQZCommBase*, TQZCommEventKind AKind, const IJSONObject&, bool&) {
        if (AKind == cekSelection)
            throw EQZException(QStringLiteral("listener failed"));
    });
    TQZCommBase::Instance()->RegisterEventListener(failing);
    QLineEdit edit(QStringLiteral("Hello"));
    for (int send = 0; send < 2; ++send) {
        // The first pass enters the edit and the second leaves it, so both passes trigger a send.
        Bridge->SetLastEnteredControl(send == 0 ? static_cast<QObject*>(&edit) : nullptr);
        // The send runs from the bridge's timer; the suite fails a test whose exception
        // reaches the application's handler.
        QTest::qWait(Bridge->SendDelay() + 50);
    }
    // Removed so the throwing listener cannot affect later tests.
    TQZCommBase::Instance()->UnRegisterEventListener(failing);
    const QStringList lines = TtlLOG::NamedLog(QStringLiteral("Editors"))->LogList();
    // Over both passes, the Editors log holds the notice and the exception message exactly once
    // each.
    EXPECT_EQ(lines.filter(QStringLiteral("The editor status could not be sent.")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("listener failed")).size(), 1);
}

} // namespace
