#pragma once

#include "project/styles/QZStyleSet.h"
#include "project/styles/QZStyleTypes.h"
#include "project/xml/QZCustomCollection.h"
#include "richtext/model/RVFontInfo.h"
#include "richtext/model/RVParaProperty.h"

#include <QString>
#include <memory>

class TQZRVStyleTemplate;
struct TQZRVDocumentStyleTemplate;

// A named style class of the project style sheet: its style sets per medium
// and kind, its parent class and, on demand, its rich-text style template.
class TQZStyleClassItem : public TQZCustomCollectionItem
{
public:
    TQZStyleClassItem();
    ~TQZStyleClassItem() override;
    QString ClassName() const override { return QStringLiteral("TQZStyleClassItem"); }
    void Assign(const delphi::TPersistent& Source) override;
    void SetXMLSource(TQZXMLSource* Value) override;
    void SetMissingXMLSources(TQZXMLSource* Source) override;

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    const QString& Value() const { return FValue; }
    void SetValue(const QString& Value);
    const QString& ParentClass() const { return FParentClass; }
    void SetParentClass(const QString& Value);
    const QString& NextClass() const { return FNextClass; }
    void SetNextClass(const QString& Value);
    qint32 ShortCut() const { return FShortCut; }
    void SetShortCut(qint32 Value);
    bool Overloaded() const { return FOverloaded; }
    void SetOverloaded(bool Value);
    bool IsTableStyle() const { return FIsTableStyle; }
    void SetIsTableStyle(bool Value);
    bool IsImageStyle() const { return FIsImageStyle; }
    void SetIsImageStyle(bool Value);
    TQZRepositoryStyleClassItemMode RepositoryMode() const { return FRepositoryMode; }
    void SetRepositoryMode(TQZRepositoryStyleClassItemMode Value);
    TQZStyleImportOptions ImportOptions() const { return FImportOptions; }
    void SetImportOptions(TQZStyleImportOptions Value);
    // Not a change of the project; handed on to the style template.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    TQZStyleSetCollection& StyleSetCollection() { return *FStyleSets; }
    const TQZStyleSetCollection& StyleSetCollection() const { return *FStyleSets; }
    int GetStyleSetCount() const { return FStyleSets->Count(); }
    int StyleSetCount() const { return GetStyleSetCount(); }
    TQZStyleSetItem* GetStyleSetItem(int Index) const { return FStyleSets->GetItem(Index); }
    TQZStyleSetItem* StyleSets(int Index) const { return GetStyleSetItem(Index); }
    void SetStyleSetItem(int Index, const TQZStyleSetItem& Value) { FStyleSets->SetItem(Index, Value); }

    // The set of that media type and kind (created when missing) with its text replaced.
    TQZStyleSetItem* AddStyleSet(const QString& AMediaType, const QString& AStyle, TQZStyleSetCSSType AType);
    TQZStyleSetItem* FindStyleSet(const QString& AMediaType, TQZStyleSetCSSType AType, bool AAutoCreate);
    int FindStyleSetItemIndex(const QString& AMediaType, TQZStyleSetCSSType AType) const;
    void RemoveStyleSet(const QString& AMediaType, TQZStyleSetCSSType AType);

    // Created with the class name on first use.
    TQZRVStyleTemplate* GetStyleTemplate();
    TQZRVStyleTemplate* StyleTemplate() { return GetStyleTemplate(); }
    bool HasStyleTemplate() const { return FStyleTemplate != nullptr; }
    // The template when one was made; null otherwise.
    const TQZRVStyleTemplate* StyleTemplateIfAny() const { return FStyleTemplate.get(); }

    // Takes over the formatting of a document's style template (only in normal mode).
    void ApplyFromRVStyleTemplate(const TQZRVDocumentStyleTemplate& ATemplate);
    // True when no compared property of the template differs from the class.
    bool IsRVStyleTemplateEqual(const TQZRVDocumentStyleTemplate& ATemplate,
                                const rv::TRVFontInfoProperties& ATextProperties,
                                const rv::TRVParaInfoProperties& AParaProperties);
    // With the standard properties; false for a class bound to a repository.
    bool IsRVStyleTemplateEqual(const TQZRVDocumentStyleTemplate& ATemplate);

    void FillXmlNode(TQZXMLSource* ACurrentXMLSource);
    // Fails the read-only assertion for a read-only class.
    void CheckReadOnly() const;

private:
    // The repository merge and the lock set mode and options without marking the class changed.
    friend class TQZStyleClassCollection;

    QString FName;
    QString FParentClass;
    QString FValue;
    bool FOverloaded = false;
    qint32 FShortCut = 0;
    std::unique_ptr<TQZStyleSetCollection> FStyleSets;
    std::unique_ptr<TQZRVStyleTemplate> FStyleTemplate;
    bool FIsTableStyle = false;
    bool FIsImageStyle = false;
    QString FNextClass;
    TQZStyleImportOptions FImportOptions{qzioStyleLocked};
    bool FReadOnly = false;
    TQZRepositoryStyleClassItemMode FRepositoryMode = qzscmNormal;
};

// The repository mode as the attribute "mode" holds it: empty, "1" or "2".
QString RepositoryModeToStr(TQZRepositoryStyleClassItemMode AMode);
TQZRepositoryStyleClassItemMode StrToRepositoryMode(const QString& AText);
