/*
 * Links the focused editor to the command channel: a line edit, a text editor, a rich view or a
 * data info node. On each focus change EnterControl records what was entered and announces the
 * commands that kind can answer. It also sets the status delay and restarts the status timer.
 * Plain editors are polled every 50 ms, and a change of selection restarts that delay. When the
 * delay runs out, the selection goes out as an event. HandleCommand answers replace and query
 * commands against the last entered editor, with FRVWork as a scratch document for format
 * conversions. FDataInfo carries a removal handler so a deleted node is forgotten.
 */
#include "editor/bridge/QZCommEditorsHelper.h"

#include "core/QZCoders.h"
#include "core/delphi/MemoryStream.h"
#include "core/json/JSONObject.h"
#include "core/tlcLogSystem.h"
#include "editor/core/QZDataInfoNode.h"
#include "editor/core/QZTopicXmlCodec.h"
#include "session/QZStoreHandle.h"
#include "topic/view/QZRichView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Poll period for plain editors, in milliseconds.
constexpr int kPollPeriod = 50;
// Status delays per kind, in milliseconds. The first-send value only applies until an editor is
// first entered.
constexpr int kEditSendDelay = 5;
constexpr int kRichViewSendDelay = 500;
constexpr int kFirstSendDelay = 200;

// The log that notes a status that could not be sent.
const QString kLogName = QStringLiteral("Editors");

const QStringList kEditCommands = {QStringLiteral("ReplaceText")};
const QStringList kRichViewCommands = {QStringLiteral("ReplaceText"), QStringLiteral("ReplaceHTML"),
                                       QStringLiteral("ReplaceXML"), QStringLiteral("GetRVFromXML")};
// Answered though never announced: nothing of ours sends them.
const QString kSelectionQuery = QStringLiteral("GetSelection");
const QString kHTMLQuery = QStringLiteral("GetSelectionHTML");

bool SameCommand(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// A reply carrying only the success flag.
IJSONObject Reply(bool ASuccess)
{
    IJSONObject reply = NewJSONObject();
    reply->PutB(QStringLiteral("success"), ASuccess);
    return reply;
}

bool IsRequest(const IJSONObject& APayload)
{
    // A missing payload, or one that is not a JSON object, is not a request.
    return APayload && APayload->IsObject();
}

// The project store of the side last focused, when the topic editor published one.
TQZDataAbstractionLayer* CurrentStore()
{
    // Null when no instance is published under that name or it is not a store handle.
    const auto* handle = qobject_cast<TQZStoreHandle*>(
        TQZCommBase::Instance()->GetNamedInstance(QStringLiteral("CurrentDAL")));
    return handle ? handle->Store() : nullptr;
}

} // namespace

TQZCommEditorsHelper* TQZCommEditorsHelper::Instance()
{
    // Made on the first call; every call returns the same object.
    static TQZCommEditorsHelper* bridge = new TQZCommEditorsHelper();
    return bridge;
}

TQZCommEditorsHelper::TQZCommEditorsHelper()
    : FRVWork(std::make_unique<TQZTopicDocument>()),
      FChannel(TQZCommandEvent::bind(this, &TQZCommEditorsHelper::HandleCommand))
{
    FTimer.setInterval(kPollPeriod);
    FSendTimer.setInterval(kFirstSendDelay);
    // Repeating, so a send held back during a preview is retried after each interval until
    // SendTimerTimer stops it.
    FSendTimer.setSingleShot(false);
    connect(&FTimer, &QTimer::timeout, this, &TQZCommEditorsHelper::TimerTimer);
    connect(&FSendTimer, &QTimer::timeout, this, &TQZCommEditorsHelper::SendTimerTimer);
    FRVWork->DefaultStyleName = QStringLiteral("Normal");
}

TQZCommEditorsHelper::~TQZCommEditorsHelper()
{
    // Closes the channel and unregisters the node's removal handler, so neither calls into the
    // helper after it is gone.
    TQZCommBase::Instance()->CloseCommandChannel(FChannel);
    SetDataInfo(nullptr);
}

TQZControlKind TQZCommEditorsHelper::LastEnteredControlKind() const
{
    // An entered data info node wins over any control.
    if (FLastEnteredDataInfo)
        return ckDataInfo;
    QObject* control = FLastEnteredControl;
    if (!control)
        return ckNone;
    // A control that reports its own kind is asked before the Qt types are checked.
    if (auto* retriever = dynamic_cast<IQZControlKindRetriever*>(control))
        return retriever->GetControlKind();
    if (qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control))
        return ckMemo;
    if (qobject_cast<QLineEdit*>(control))
        return ckEdit;
    return ckUnknown;
}

bool TQZCommEditorsHelper::IsThisTheLastEnteredControl(const QObject* Value) const
{
    return Value && FLastEnteredControl == Value;
}

TQZRichView* TQZCommEditorsHelper::EnteredRichView() const
{
    return qobject_cast<TQZRichView*>(FLastEnteredControl.data());
}

void TQZCommEditorsHelper::SetLastEnteredControl(QObject* Value)
{
    // The same control again is ignored, unless a data info node is entered, in which case the
    // node gives way.
    if (!FLastEnteredDataInfo && Value == FLastEnteredControl)
        return;
    EnterControl(Value, nullptr);
}

void TQZCommEditorsHelper::SetLastEnteredDataInfo(IQZDataInfoNode* Value)
{
    // A null value always goes through and leaves the node.
    if (Value && Value == FLastEnteredDataInfo)
        return;
    EnterControl(nullptr, Value);
}

void TQZCommEditorsHelper::EnterControl(QObject* AControl, IQZDataInfoNode* ADataInfo)
{
    // A node entered before gives up its removal handler before anything new is registered.
    if (FLastEnteredDataInfo && FLastEnteredDataInfo == FDataInfo)
        SetDataInfo(nullptr);
    if (ADataInfo)
        SetDataInfo(ADataInfo);
    FLastEnteredControl = AControl;
    // The entered node is the one RegisterRemovedHandler returned, and it is null when no node is
    // given.
    FLastEnteredDataInfo = ADataInfo ? FDataInfo : nullptr;
    FLastSelText.clear();
    switch (LastEnteredControlKind()) {
    case ckEdit:
    case ckMemo:
        // The current selection becomes the baseline the poll compares against.
        ReadEditSelection();
        TQZCommBase::Instance()->OpenCommandChannel(FChannel, kEditCommands);
        FTimer.start();
        FSendTimer.setInterval(kEditSendDelay);
        break;
    case ckRichView:
        TQZCommBase::Instance()->OpenCommandChannel(FChannel, kRichViewCommands);
        // Rich views are not polled.
        FTimer.stop();
        FSendTimer.setInterval(kRichViewSendDelay);
        break;
    case ckDataInfo:
        // No channel is opened for a node; the commands announced earlier stay as they were.
        FSendTimer.setInterval(kEditSendDelay);
        break;
    default:
        FTimer.stop();
        break;
    }
    // Every change of focus sends a status after the new kind's delay, even when nothing is
    // entered.
    DelayedSendEditorStatus();
}

void TQZCommEditorsHelper::ReadEditSelection()
{
    QObject* control = FLastEnteredControl;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Example: a caret at 7 with nothing selected gives start 7 and length 0.
        FLastSelStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        FLastSelLength = int(edit->selectedText().size());
        FLastSelText = edit->selectedText();
        return;
    }
    QTextCursor cursor;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        cursor = memo->textCursor();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        cursor = rich->textCursor();
    // When the control is none of these, the empty cursor gives start 0 and length 0.
    FLastSelStart = cursor.selectionStart();
    // The length is measured before the replacement below, so "a", separator, "b" has length 3
    // while the text has 4 characters.
    FLastSelLength = cursor.selectionEnd() - cursor.selectionStart();
    // The document's paragraph separators read as line breaks.
    FLastSelText = cursor.selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void TQZCommEditorsHelper::DelayedSendEditorStatus()
{
    // Restarting the countdown means a burst of changes sends only one status, once the delay has
    // passed without a further change.
    FSendTimer.stop();
    FSendTimer.start();
}

void TQZCommEditorsHelper::TimerTimer()
{
    const TQZControlKind kind = LastEnteredControlKind();
    // The poll stops itself once focus has left the plain editors.
    if (kind != ckEdit && kind != ckMemo) {
        FTimer.stop();
        return;
    }
    const int start = FLastSelStart;
    const int length = FLastSelLength;
    ReadEditSelection();
    // Only the start and the length are compared.
    if (start != FLastSelStart || length != FLastSelLength)
        DelayedSendEditorStatus();
}

void TQZCommEditorsHelper::SendTimerTimer()
{
    // A plug-in previews its replacement in the editor: the status waits until it ends.
    if (TQZRichView* view = EnteredRichView(); view && view->InPreview)
        return;
    // Stopped before sending, so a status goes out once per countdown.
    FSendTimer.stop();
    SendEditorStatus();
}

void TQZCommEditorsHelper::SendEditorStatus()
{
    // A status goes out after every caret move: a failure is noted once in the log and
    // never interrupts the user.
    try {
        // The status always asks for every format: text, HTML, XML and RVF.
        TQZCommBase::Instance()->InvokeEvent(
            this, cekSelection,
            GetPluginPayload(TQZPluginSelectionFormats{psfText, psfHTML, psfXML, psfRVF}));
    } catch (const std::exception& E) {
        NoteStatusFailure(&E);
    } catch (...) {
        NoteStatusFailure(nullptr);
    }
}

void TQZCommEditorsHelper::NoteStatusFailure(const std::exception* E)
{
    if (FStatusFailureNoted)
        return;
    FStatusFailureNoted = true;
    TtlLOG* log = TtlLOG::NamedLog(kLogName);
    log->Log(QStringLiteral("The editor status could not be sent."));
    if (E)
        log->Log(E);
}

IJSONObject TQZCommEditorsHelper::GetPluginPayload(TQZPluginSelectionFormats AFormats)
{
    IJSONObject payload = NewJSONObject();
    const TQZControlKind kind = LastEnteredControlKind();
    // The kind is always sent, so a receiver can tell that nothing is entered.
    payload->PutI(QStringLiteral("editkind"), kind);
    switch (kind) {
    case ckEdit:
    case ckMemo: {
        // These are the values from the last read, the poll's or EnterControl's, not read again
        // here.
        payload->PutI(QStringLiteral("selection.start"), FLastSelStart);
        payload->PutI(QStringLiteral("selection.len"), FLastSelLength);
        payload->PutS(QStringLiteral("text"), FLastSelText);
        QObject* control = FLastEnteredControl;
        bool readOnly = false;
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            readOnly = edit->isReadOnly();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            readOnly = memo->isReadOnly();
        else if (auto* rich = qobject_cast<QTextEdit*>(control))
            readOnly = rich->isReadOnly();
        payload->PutB(QStringLiteral("readonly"), readOnly);
        break;
    }
    case ckRichView:
        if (TQZRichView* view = EnteredRichView())
            PutTopicSelection(*payload, view->Document(), AFormats, *FRVWork, CurrentStore());
        break;
    case ckDataInfo:
        // The kind is ckDataInfo only while FLastEnteredDataInfo is set, so the dereference has a
        // node.
        PutDataInfoSelection(*payload, *FLastEnteredDataInfo);
        break;
    default:
        break;
    }
    return payload;
}

QString TQZCommEditorsHelper::GetSelectionAsHTML()
{
    TQZRichView* view = EnteredRichView();
    // Empty when no rich view is entered.
    return view ? TopicSelectionHTML(view->Document(), *FRVWork) : QString();
}

QByteArray TQZCommEditorsHelper::ConvertXMLToRV(const QString& AXML)
{
    // Empty when no rich view is entered.
    return EnteredRichView() ? TopicXmlAsRVF(AXML, *FRVWork, CurrentStore()) : QByteArray();
}

bool TQZCommEditorsHelper::ReplaceSelectionRVF(const QByteArray& ARVF)
{
    TQZRichView* view = EnteredRichView();
    // An empty RVF, as a failed conversion returns, is reported as failure.
    if (!view || ARVF.isEmpty())
        return false;
    delphi::TMemoryStream stream;
    stream.WriteBuffer(ARVF.constData(), ARVF.size());
    // Rewound so the view reads the data from the start.
    stream.SetPosition(0);
    return view->ReplaceSelection(stream);
}

bool TQZCommEditorsHelper::ReplaceSelectionHTML(const QString& AHTML)
{
    // The HTML is first converted to RVF in the scratch document, then replaced like any RVF.
    return EnteredRichView() && ReplaceSelectionRVF(ImportHtmlAsRVF(AHTML, *FRVWork, CurrentStore()));
}

bool TQZCommEditorsHelper::ReplaceSelectionXML(const QString& AXML)
{
    return ReplaceSelectionRVF(ConvertXMLToRV(AXML));
}

bool TQZCommEditorsHelper::ReplaceText(const QString& AText)
{
    QObject* control = FLastEnteredControl;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // A read-only editor refuses. Otherwise insert replaces the selection or adds at the
        // caret.
        if (edit->isReadOnly())
            return false;
        edit->insert(AText);
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        if (memo->isReadOnly())
            return false;
        memo->insertPlainText(AText);
        return true;
    }
    if (TQZRichView* view = EnteredRichView())
        return !view->ReadOnly() && view->ReplaceSelection(AText);
    // A node takes text only when it is of the table-of-contents kind, and only into column 0 when
    // that column is editable.
    if (FLastEnteredDataInfo && FLastEnteredDataInfo->IsTOCKind()) {
        if (!FLastEnteredDataInfo->GetListColumnCanEdit(0))
            return false;
        FLastEnteredDataInfo->SetColumnValue(0, AText);
    }
    return true;
}

IJSONObject TQZCommEditorsHelper::HandleCommand(TQZCommBase*, const QString& ACommand,
                                                const IJSONObject& APayload)
{
    const bool request = IsRequest(APayload);
    // The markup commands act only on a request while a rich view is entered.
    const bool richView = request && LastEnteredControlKind() == ckRichView;
    const auto markup = [&APayload](const char* AKey) {
        const QString text = APayload->GetS(QString::fromLatin1(AKey));
        // A value longer than kMaxMarkupSize is passed on as empty.
        return text.size() > kMaxMarkupSize ? QString() : text;
    };
    // Commands are matched regardless of case, so "replacetext" is accepted too.
    if (SameCommand(ACommand, QStringLiteral("ReplaceText")))
        return Reply(request && ReplaceText(APayload->GetS(QStringLiteral("text"))));
    if (SameCommand(ACommand, QStringLiteral("ReplaceHTML")))
        return Reply(richView && ReplaceSelectionHTML(markup("html")));
    if (SameCommand(ACommand, QStringLiteral("ReplaceXML")))
        return Reply(richView && ReplaceSelectionXML(markup("xml")));
    if (SameCommand(ACommand, QStringLiteral("GetRVFromXML"))) {
        const QByteArray rvf = richView ? ConvertXMLToRV(markup("xml")) : QByteArray();
        // Success follows whether RVF came out, and only then is it attached as Base64 under "rv".
        IJSONObject reply = Reply(!rvf.isEmpty());
        if (!rvf.isEmpty())
            reply->PutS(QStringLiteral("rv"), EncodeBase64(rvf));
        return reply;
    }
    if (SameCommand(ACommand, kSelectionQuery)) {
        if (!request)
            return Reply(false);
        // The formats come from the request's "format" string and shape the same payload the
        // status event sends.
        IJSONObject payload = GetPluginPayload(ParsePluginFormats(APayload->GetS(QStringLiteral("format"))));
        payload->PutB(QStringLiteral("success"), true);
        return payload;
    }
    if (SameCommand(ACommand, kHTMLQuery)) {
        // Answers success even when no rich view is entered, then with empty HTML.
        IJSONObject reply = Reply(true);
        reply->PutS(QStringLiteral("html"), GetSelectionAsHTML());
        return reply;
    }
    // An unknown command gets an object without a success key.
    return NewJSONObject();
}

void TQZCommEditorsHelper::SetDataInfo(IQZDataInfoNode* Value)
{
    if (FDataInfo) {
        // Leaving the entered node also stops the poll.
        if (FLastEnteredDataInfo == FDataInfo) {
            FTimer.stop();
            FLastEnteredDataInfo = nullptr;
        }
        FDataInfo->UnregisterRemovedHandler(this);
        FDataInfo = nullptr;
    }
    if (Value)
        FDataInfo = Value->RegisterRemovedHandler(this, [this] { DataInfoRemoved(); });
}

void TQZCommEditorsHelper::DataInfoRemoved()
{
    const bool entered = FLastEnteredDataInfo && FLastEnteredDataInfo == FDataInfo;
    // Cleared without unregistering, since the node is going away.
    FDataInfo = nullptr;
    if (entered) {
        FLastEnteredDataInfo = nullptr;
        // Entering nothing stops the poll and sends a status with no kind.
        EnterControl(nullptr, nullptr);
    }
}
