#pragma once

#include "session/SessionContext.h"
#include "session/SessionModel.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace rv {
class TCustomRVData;
class TCustomRVItemInfo;
} // namespace rv
class TFrmTopicEditor;
class TframeTopicEdit;
class TQZRichView;

// A temporary copy of a project opened alone in a session, with one topic loaded into the
// topic editor, whose object edit command runs on the objects found by kind and number.
// The registry and the rescue copies live in the temporary folder too.
class TObjectEditSession : public ISessionContext
{
public:
    TObjectEditSession();
    ~TObjectEditSession() override;

    // False with the reason in AError; an empty topic ID opens the first topic.
    bool Open(const QString& AProjectFile, const QString& ATopicID, QString& AError);

    // The object kinds by their command-line names: picture, qr, anchor, condition, variable,
    // comment, linklist, htmlcode, figure, link, toggle.
    static QStringList KindNames();
    // The n-th object of the kind (from 1), header first, then text; null when there is none.
    rv::TCustomRVItemInfo* FindObject(const QString& AKind, int ANumber);
    // Runs the topic editor's command on the object found last.
    bool EditFoundObject();
    // The item that stands where the found object stood.
    rv::TCustomRVItemInfo* ItemInPlace() const;
    // The document that holds the found object, and the object's number in it.
    const rv::TCustomRVData* FoundData() const;
    int FoundItemNo() const { return FFoundItemNo; }
    // Saves the topic into the project copy; the file that holds it, empty when that failed.
    QString SaveTopic();

    TFrmTopicEditor& Editor() const { return *FEditor; }
    TframeTopicEdit& Frame() const;

    // ISessionContext.
    TTreeData* NodeData(TNodeHandle ANode) override;
    int CurrentSide() const override { return 0; }
    void OnModify(int) override {}
    void OnEditorEnter(int) override {}
    void OnEditorSave(TNodeHandle, int, const QStringList&) override {}
    void OnCommand(const QString& ACommand) override { Commands.append(ACommand); }

    QStringList Commands;

private:
    QTemporaryDir FHome;
    QString FFormerRegistry;
    TSessionModel FSession;
    std::unique_ptr<TFrmTopicEditor> FEditor;
    TCompareNode* FTopic = nullptr;
    TQZRichView* FFoundView = nullptr;
    int FFoundItemNo = -1;
};
