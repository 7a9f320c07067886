#pragma once

#include "core/delphi/DateTime.h"
#include "core/delphi/StringList.h"
#include "project/styles/QZStyleTemplateList.h"
#include "topic/QZObjectTypes.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TQZDataAbstractionLayer;
class TQZEditTree;
class TQZRichView;
class TQZStringList;

// One side of the topic editor: the topic's header and text in two topic controls, and its
// title, description, keywords, A-keywords and variables in plain controls. The editor form
// puts the two panels on its pages.
class TframeTopicEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TframeTopicEdit(QWidget* AOwner);
    ~TframeTopicEdit() override;

    bool Readonly() const { return FReadOnly; }
    // Sets every control of the side read-only or editable.
    void SetReadonly(bool Value);
    // The identifiers found in the header, then in the text.
    std::unique_ptr<TQZStringList> GetIDList(const QString& AID);
    // The rows of the variables grid, id, tab and value each, joined by CR LF.
    QString TopicVariables() const;
    void SetTopicVariables(const QString& AText);

    // The side this frame shows and its store (null for a missing side).
    int Column = 0;
    TQZDataAbstractionLayer* DAL = nullptr;
    // Copies of the style templates of the side's project: paragraph and text, table, image.
    TQZStyleTemplateList Styles;
    TQZStyleTemplateList TableStyles;
    TQZStyleTemplateList ImageStyles;
    // The topic's meta entries: name, tab, value.
    delphi::TStringList TopicMeta;
    TQZRVStyleMode ViewStyleMode = smScreen;
    bool Modified = false;
    delphi::TDateTime LastModified = 0;
    QString LastModifiedBy;

    QWidget* pnlTopicEdit;
    TQZRichView* HEADER;
    TQZRichView* TEXT;
    QWidget* pnlOptions;
    QLabel* lbTitle;
    QLineEdit* edTopicTitle;
    QLineEdit* edTopicClass;
    QLineEdit* edTopicTemplate;
    QLineEdit* edTopicStatus;
    QLabel* lbDescription;
    QLineEdit* edTopicDescription;
    QLabel* lbKeywords;
    QPlainTextEdit* meTopicKeywords;
    QLabel* lbAKeywords;
    QPlainTextEdit* meTopicAKeywords;
    QLabel* lbVariables;
    TQZEditTree* gridTopicVariables;

private:
    void CreateEditors();
    void CreateOptions();

    bool FReadOnly = false;
};
