#pragma once

#include <QApplication>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Answers the next modal dialog of a type that opens: once it shows, the handler gets it.
template <class Dialog> void WhenModalOpens(std::function<void(Dialog*)> handler)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, handler] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        handler(dialog);
    });
    poll->start();
}

// Works the modal dialog a command opens as a user would: controls found by their object
// name are set through their own input paths, so the dialog's handlers run. While the
// driver lives, the program's messages and questions are recorded instead of shown.
class TModalDialogDriver
{
public:
    struct TMessage
    {
        int Kind = 0;
        QString Text;
        // "information", "warning" or "error".
        QString KindName() const;
    };

    TModalDialogDriver();
    ~TModalDialogDriver();
    TModalDialogDriver(const TModalDialogDriver&) = delete;
    TModalDialogDriver& operator=(const TModalDialogDriver&) = delete;

    // Runs the command; the first modal dialog it opens is bound to the driver and handed
    // to the handler, which closes it. False when no dialog opened.
    bool Run(const std::function<void()>& ACommand, const std::function<void(TModalDialogDriver&)>& AHandler);
    // Binds a dialog shown by other means.
    void Attach(QWidget* ADialog) { FDialog = ADialog; }
    QWidget* Dialog() const { return FDialog; }
    QString Caption() const;
    // Whether the bound dialog is still open (OK that was refused leaves it open).
    bool IsOpen() const;
    // The result the dialog closed with; -1 while it is open or was never bound.
    int Result() const { return FResult; }

    // Empty when done, else why not: line edits get the text typed and finished, spin
    // boxes a value, combo boxes the entry of that text, check and radio buttons a click
    // when "1"/"0" differs from their state, lists the entries of the comma-separated
    // texts (or names) checked or selected, memos their plain text.
    QString Set(const QString& AName, const QString& AValue);
    // Moves the focus out of the control, so its leaving handlers run.
    QString Leave(const QString& AName);
    // A button by object name or by caption (without "&").
    QString Click(const QString& ANameOrCaption);
    QWidget* Find(const QString& AName) const;
    QImage Grab() const;

    // The answer (button counting from 1) every question gets; 1 at first.
    void SetQuestionAnswer(int AButton) { FQuestionAnswer = AButton; }
    const QList<TMessage>& Messages() const { return FMessages; }
    void ClearMessages() { FMessages.clear(); }

private:
    QPointer<QWidget> FDialog;
    int FResult = -1;
    int FQuestionAnswer = 1;
    QList<TMessage> FMessages;
    struct TSavedHooks;
    std::unique_ptr<TSavedHooks> FSaved;
};
