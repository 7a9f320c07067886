#include "project/model/QZProjectDescriptor.h"

#include "core/QZHooks.h"
#include "project/model/IQZProjectStore.h"
#include "project/model/QZSearchPath.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "project/styles/QZStyleValues.h"

namespace {

qintptr ColorObject(qint32 AColor)
{
    return qintptr(AColor);
}

TQZPropertyItem* ProjectValue(TQZPropertyItem& ARoot, const QString& AName)
{
    return ARoot.FindItemFixed(QStringLiteral("project"), AName);
}

void CheckParentage(TQZStyleClassCollection& ACollection)
{
    for (int i = 0; i < ACollection.Count(); ++i) {
        TQZStyleClassItem* styleClass = ACollection.GetItem(i);
        TQZRVStyleTemplate* styleTemplate = styleClass->StyleTemplate();
        if (!styleTemplate || styleTemplate->CheckStyleParent())
            continue;
        if (TQZRVStyleTemplate* parent = styleTemplate->Parent()) {
            DoLogMessageFmt(nullptr, 2000,
                            QStringLiteral("Circular reference to style \"%s\" in \"%s\" is not allowed."),
                            {parent->Name(), styleClass->Name()}, 1, 0);
        }
        styleTemplate->SetParent(nullptr);
        styleTemplate->SetValue(TQZRVStyleTemplate::piParentName, QString());
        styleClass->SetParentClass(QString());
    }
}

} // namespace

void TQZProjectDescriptor::PrepareInternalStructure(bool)
{
    MainXMLSource()->SetReadOnlyState(FStore && !FStore->ProjectCanModify());
    PrepareSearchPath();
    if (!FIsSkin) {
        PrepareStatusList();
        TQZXMLSource* main = MainXMLSource();
        const bool wasModified = main->Modified();
        FStyles->CreateDefaultStyles(FTableStyles.get(), FImageStyles.get());
        main->RestoreModifiedState(wasModified);
    }
    FStyles->RebuildStyleTemplates();
    FTableStyles->RebuildStyleTemplates();
    FImageStyles->RebuildStyleTemplates();
}

void TQZProjectDescriptor::PrepareSearchPath()
{
    const TQZPropertyItem* stored = ProjectValue(*FProperties, QStringLiteral("searchpath"));
    SearchPathFromStored(stored ? stored->GetValue() : QString(), FHelpName, FSearchPath);
}

void TQZProjectDescriptor::PrepareInternalLists(bool)
{
    FBookmarks.Clear();
    const TQZPropertyItem* bookmarks = FProperties->FindItemByPath(QStringLiteral("project.bookmarks"));
    if (!bookmarks)
        return;
    for (int i = 0; i < bookmarks->Count(); ++i) {
        const TQZPropertyItem* child = bookmarks->Items(i);
        FBookmarks.Add(child->GetName() + QLatin1Char('=') + child->GetValue());
    }
}

void TQZProjectDescriptor::PrepareStatusList()
{
    FTopicStatus.Clear();
    if (const TQZPropertyItem* statuses =
            FProperties->FindItemByPath(QStringLiteral("project.topicstatus"))) {
        for (int i = 0; i < statuses->Count(); ++i) {
            const TQZPropertyItem* child = statuses->Items(i);
            if (child->GetName().isEmpty())
                continue;
            FTopicStatus.AddObject(child->GetName(),
                                   reinterpret_cast<void*>(ColorObject(StrToCSSColor(child->GetValue()))));
        }
    }
    const std::pair<const char*, const char*> fixed[] = {
        {"Out Of Date", "#FEC79E"}, {"Needs Review", "#B6FEAB"}, {"Under Construction", "#FEFC9E"}};
    for (const auto& [name, color] : fixed)
        FTopicStatus.AddObject(QString::fromLatin1(name), reinterpret_cast<void*>(ColorObject(
                                                              StrToCSSColor(QString::fromLatin1(color)))));
}

qint32 TQZProjectDescriptor::GetColorFromStatus(const QString& AStatus) const
{
    int index = 0;
    if (!FTopicStatus.Find(AStatus, index))
        return kNoColor;
    return qint32(reinterpret_cast<qintptr>(FTopicStatus.Objects(index)));
}

void TQZProjectDescriptor::InternalCheckStyleParentage()
{
    CheckParentage(*FStyles);
    CheckParentage(*FTableStyles);
    CheckParentage(*FImageStyles);
}
