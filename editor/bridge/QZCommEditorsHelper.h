#pragma once

#include "core/QZCommunicationBase.h"
#include "core/json/JSONTypes.h"
#include "editor/core/QZPluginPayload.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <memory>

class IQZDataInfoNode;
class TQZRichView;
class TQZTopicDocument;

// The bridge between the control the user last entered and the plug-ins: it answers the
// bus's command channel for that control (read and replace its selection) and publishes
// the selection as a cekSelection event a short while after it changes. Conversions run
// in a work document that is never shown. One per process, main thread only.
class TQZCommEditorsHelper : public QObject
{
    Q_OBJECT

public:
    // Replies and requests above this size are refused.
    static constexpr int kMaxMarkupSize = 16 * 1024 * 1024;

    static TQZCommEditorsHelper* Instance();
    ~TQZCommEditorsHelper() override;

    // An editor's control (a line edit, a plain-text edit, a topic control ...) was entered;
    // null when none is.
    void SetLastEnteredControl(QObject* Value);
    // A data-info node of the data views was entered.
    void SetLastEnteredDataInfo(IQZDataInfoNode* Value);
    bool IsThisTheLastEnteredControl(const QObject* Value) const;
    TQZControlKind LastEnteredControlKind() const;

    // (Re)starts the send timer: the status goes out once the send delay has passed.
    void DelayedSendEditorStatus();
    void SendEditorStatus();
    int SendDelay() const { return FSendTimer.interval(); }
    bool IsPolling() const { return FTimer.isActive(); }

    IJSONObject GetPluginPayload(TQZPluginSelectionFormats AFormats);

    // The selection of an entered topic control; empty for any other control.
    QString GetSelectionAsHTML();
    QByteArray ConvertXMLToRV(const QString& AXML);
    bool ReplaceSelectionHTML(const QString& AHTML);
    bool ReplaceSelectionXML(const QString& AXML);

    IQZDataInfoNode* DataInfo() const { return FDataInfo; }
    void SetDataInfo(IQZDataInfoNode* Value);

private:
    TQZCommEditorsHelper();
    TQZRichView* EnteredRichView() const;
    void EnterControl(QObject* AControl, IQZDataInfoNode* ADataInfo);
    void ReadEditSelection();
    void TimerTimer();
    void SendTimerTimer();
    void DataInfoRemoved();
    IJSONObject HandleCommand(TQZCommBase* Sender, const QString& ACommand, const IJSONObject& APayload);
    bool ReplaceText(const QString& AText);
    void NoteStatusFailure(const std::exception* E);
    bool ReplaceSelectionRVF(const QByteArray& ARVF);

    QPointer<QObject> FLastEnteredControl;
    IQZDataInfoNode* FLastEnteredDataInfo = nullptr;
    int FLastSelStart = 0;
    int FLastSelLength = 0;
    QString FLastSelText;
    QTimer FTimer;
    QTimer FSendTimer;
    std::unique_ptr<TQZTopicDocument> FRVWork;
    IQZDataInfoNode* FDataInfo = nullptr;
    TQZCommandEvent FChannel;
    bool FStatusFailureNoted = false;
};
