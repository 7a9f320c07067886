#pragma once

#include <QFrame>
#include <QString>

namespace delphi {
class TStream;
}
class QLabel;
class TQZDataAbstractionLayer;
class TQZRichView;

// A topic shown read-only at 60 % below a header with its title: read from a project
// store or a topic stream, or copied from an open editor. Hint windows and link dialogs
// embed it.
class TFrmTopicPreview : public QFrame
{
    Q_OBJECT

public:
    explicit TFrmTopicPreview(QWidget* AOwner = nullptr);

    TQZDataAbstractionLayer* DAL() const { return FDAL; }
    void SetDAL(TQZDataAbstractionLayer* Value) { FDAL = Value; }
    // The display properties of an editor, at 60 % of its resolution.
    void AssignProperties(TQZRichView& Source);
    void Clear();
    // A topic of the bound store; false (and an empty preview) without a store or when the
    // topic cannot be read.
    bool LoadTopic(const QString& ATopicID);
    bool LoadTopicFromStream(delphi::TStream& AStream);
    bool LoadTopicDirect(TQZRichView& ASource, const QString& ATitle);
    void UpdateHeader();
    // An empty ID scrolls to the top.
    bool ScrollTo(const QString& AID);

    QString HeaderText() const;
    TQZRichView& Preview() const { return *PREVIEW; }

protected:
    void changeEvent(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // Project styles, link checks and layout after a load.
    void FinishLoad();
    // A disabled preview shows the button face behind an empty page.
    void ShowEnabledState();

    QFrame* pnlHeader;
    QLabel* lbHeader;
    TQZRichView* PREVIEW;
    TQZDataAbstractionLayer* FDAL = nullptr;
};
