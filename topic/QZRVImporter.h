#pragma once

#include "core/QZSet.h"
#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVParaInfo.h"
#include "topic/QZHTMLBlockModel.h"
#include "topic/QZObjectTypes.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rv {
class TCustomRVData;
class TCustomRVItemInfo;
class TRVStyle;
} // namespace rv
class TQZDataAbstractionLayer;
class TQZLink;
class TQZRVStyleTemplate;
class TQZStyleClassCollection;
class TQZTopicDocument;

enum TQZRVImportOption
{
    ioCHM,
    ioMarkdown,
    ioUnicode,
    ioUseDefaultStyle,
    ioAssignStyles,
    ioOverwriteTopics,
    ioSimplifyTables,
    ioIgnoreAnchors,
    ioIgnoreInvisible,
    ioFullImageNames
};
using TQZRVImportOptions = TQZSet<TQZRVImportOption, 16>;

// Called before an object or hyperlink item is added; clearing DoDefault keeps it out
// (the handler then owns it).
using TQZInsertObjectEvent = std::function<void(
    QObject* Sender, rv::TCustomRVItemInfo* Link, rv::TCustomRVData* RVData, rv::TRVStyle* RVStyle,
    const QString& URL, const QString& Target, const QString& Attributes, bool& DoDefault)>;
// An embedded object element; InsertObject adds the item.
using TQZInsertPanelEvent = std::function<void(QObject* Sender, TQZLink* Link, rv::TCustomRVData* RVData,
                                               rv::TRVStyle* RVStyle, const QStringList& Attributes,
                                               const QStringList& Params, int StartPos, bool& InsertObject)>;

// The kind and DATA lines of a link address. Control characters are dropped first.
void HTMLLinkRule(const QString& URL, const QString& Target, TQZObjectType& Kind, QStringList& Data);
// The build list of a conditional-text marker: "Online" and "Print" stand for their
// outputs, upper case, joined by ",".
QString HTMLConditionBuildList(const QString& Condition);
// The paragraph style name of a block label.
QString HTMLBlockStyleName(const QString& Label, bool UseDefaultStyle);

// Turns a parsed HTML page into the content of a topic document: paragraphs and text
// runs with their styles, lists, tables, rules and line breaks, links, anchors,
// pictures with image-map hotspots, buttons and the conditional-text and variable
// markers of imported help pages.
class TQZRVImporter : public QObject
{
    Q_OBJECT

public:
    // The project store may be null; only it receives new style classes and variables,
    // and only with AllowProjectChanges.
    explicit TQZRVImporter(TQZDataAbstractionLayer* ADAL, QObject* parent = nullptr);
    ~TQZRVImporter() override;

    TQZRVImportOptions ImportOptions;
    bool AllowProjectChanges = false;
    // Receives the trace when set.
    QStringList* DebugMemo = nullptr;
    TQZInsertObjectEvent OnInsertObject;
    TQZInsertPanelEvent OnInsertPanel;
    std::function<void(QObject* Sender)> OnParseError;

    TQZHTMLBlockModel& HTML() { return *FHTML; }
    // The full path of every picture read, in insertion order.
    const QStringList& Images() const { return fImages; }
    const QStringList& MetaTags() const { return fMetaTags; }
    const std::vector<std::pair<QString, const TQZHTMLElement*>>& HTMLBlocks() const { return fHTMLBlocks; }
    std::vector<const TQZHTMLElement*> SkipBlocks;
    QString DocumentTitle() const;

    void Clear();
    void LoadStyles(TQZStyleClassCollection& AStyles, bool CanOverwriteStyles);
    // The loaded page, or only Base.
    void HTMLtoRVF(TQZTopicDocument& RVE, const TQZHTMLElement* Base = nullptr);
    void ConcateLinks(TQZTopicDocument& RVE);
    void AnalyseBlockModel();
    const TQZHTMLElement* FindBlockElement(const QString& S) const;

private:
    // Where items go: the document (or cell) and its styles.
    struct TTarget
    {
        rv::TCustomRVData& Data;
        rv::TRVStyle& Style;
    };

    void Trace(const QString& Text);
    TQZRVStyleTemplate* StyleTemplate(const QString& Name) const;
    void ConvertElement(const TQZHTMLElement& Element, TTarget& Target, bool IsBase);
    void ConvertTable(const TQZHTMLElement& Table, TTarget& Target, bool IsBase);
    void ConvertSection(const TQZHTMLElement& Section, TTarget& Target);
    void FlushText(QString& Pending, int RunStart, const TQZHTMLElement& Section, TTarget& Target);
    void WriteRun(const QString& Text, int RunStart, const TQZHTMLElement& Section, TTarget& Target);
    void WriteListMarker(const TQZHTMLElement& Section, TTarget& Target);
    int ParaStyle(const TQZHTMLElement& Element, TTarget& Target);
    int TextStyle(const TQZHTMLFont& Font, bool Unicode, const QString& ParaName, bool IsLink,
                  TTarget& Target);
    int ImageCaptionStyle(TTarget& Target);
    void CheckEmptyCell(rv::TCustomRVData& Data);
    // Adds the item as a paragraph start while the new-paragraph flag is set.
    void AddItem(std::unique_ptr<rv::TCustomRVItemInfo> Item, TTarget& Target);
    bool InsertObject(rv::TCustomRVItemInfo* Item, TTarget& Target, const QString& URL, const QString& Window,
                      const QString& Attributes);

    // Links, anchors, pictures and markers.
    void InsertAnchors(const TQZHTMLElement& Element, int ParaNo, TTarget& Target);
    void InsertAnchor(const QString& Name, int ParaNo, bool& First, TTarget& Target);
    void InsertPicture(const TQZHTMLElement& Section, const TQZHTMLPicture& Picture, int Pos,
                       TTarget& Target);
    void InsertPanel(const TQZHTMLPicture& Object, int Pos, TTarget& Target);
    void AddHotspots(TQZLink& Link, const TQZHTMLPicture& Picture);
    void InsertControl(const TQZHTMLElement& Section, const TQZHTMLControl& Control, int Pos,
                       QString& Pending, int RunStart, TTarget& Target);
    void InsertCondition(const TQZHTMLElement& Section, bool Start, const QString& Condition, int Pos,
                         TTarget& Target);
    void StartVariable(const TQZHTMLElement& Section, const QString& Name, const QString& Value, int Pos,
                       TTarget& Target);
    void EndVariable(TTarget& Target);
    int MarkerTextStyle(const TQZHTMLElement& Section, int Pos, TTarget& Target);
    QString PictureFileName(const QString& Source) const;

    TQZDataAbstractionLayer* fDAL;
    std::unique_ptr<TQZHTMLBlockModel> FHTML;
    int fDebugOffs = -4;
    QHash<QString, TQZRVStyleTemplate*> fStyleTemplates;
    rv::TColor fCurrentFontColor = rv::clNone;
    int fCurrentListNo = -1;
    int fCurrentListLevel = -1;
    const TQZHTMLElement* fCurrentBlockLI = nullptr;
    QStringList fImages;
    QStringList fMetaTags;
    std::vector<std::pair<QString, const TQZHTMLElement*>> fHTMLBlocks;
    QStringList fFontComparisonList;
    // Pending in-text anchors by document position.
    std::vector<std::pair<int, QString>> fAnchorList;
    int fOpenConditions = 0;
    bool FNewPara = false;
    const TQZHTMLElement* FCurrentElement = nullptr;
    // The variable starts of this conversion; an end deletes back to the last of them.
    std::vector<const rv::TCustomRVItemInfo*> FVariableStarts;
};
