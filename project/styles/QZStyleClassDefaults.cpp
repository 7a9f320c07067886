/*
 * Creates the standard style classes. A table lists the paragraph classes, each with a parent name
 * and a function that sets its values. Each class is written by building a temporary screen-mode
 * template, setting the values on it and writing that template into the class. Classes that
 * already exist are left untouched. The table and image collections each get one "Default" class.
 */
#include "project/styles/QZStyleClassCollection.h"

#include "project/styles/QZRVStyleTemplate.h"

#include <functional>

namespace {

using T = TQZRVStyleTemplate;

// One standard class: its name, its parent name (empty for none) and the values it sets.
struct DefaultClass
{
    const char* Name;
    const char* Parent;
    std::function<void(TQZRVStyleTemplate&)> Values;
};

void NoValues(TQZRVStyleTemplate&) {}

const DefaultClass kParagraphClasses[] = {
    {"Normal", "",
     [](T& t) {
         t.SetValue(T::piFontname, QStringLiteral("Arial"));
         t.SetIntValue(T::piSize, 10);
     }},
    {"Heading1", "Normal",
     [](T& t) {
         t.SetIntValue(T::piSize, 16);
         t.SetBoolValue(T::piBold, true);
     }},
    {"Image Caption", "Normal",
     [](T& t) {
         t.SetIntValue(T::piSize, 8);
         t.SetBoolValue(T::piBold, true);
     }},
    {"Comment", "Normal", NoValues},
    {"Notes", "Normal", NoValues},
    {"Code Example", "",
     [](T& t) {
         t.SetValue(T::piFontname, QStringLiteral("Courier New"));
         t.SetIntValue(T::piSize, 8);
         t.SetBoolValue(T::piNoWrap, true);
         t.SetBoolValue(T::piKeepLinesTogether, true);
     }},
};

// A template in screen mode carries the values into the new class.
void WriteDefaultClass(TQZStyleClassItem& AItem, const QString& AParent,
                       const std::function<void(TQZRVStyleTemplate&)>& AValues, bool AIsTable, bool AIsImage)
{
    TQZRVStyleTemplate styleTemplate(AItem.Name());
    // The values below are set in screen mode before they are written to the class.
    styleTemplate.SetMode(smScreen);
    styleTemplate.SetIsTableStyle(AIsTable);
    styleTemplate.SetIsImageStyle(AIsImage);
    // The parent name is stored as a template value.
    styleTemplate.SetValue(T::piParentName, AParent);
    AValues(styleTemplate);
    styleTemplate.WriteStyleToStyleClass(AItem);
}

void AddDefault(TQZStyleClassCollection& ACollection, bool AIsTable, bool AIsImage)
{
    const QString name = QStringLiteral("Default");
    // An existing "Default" class keeps its settings.
    if (ACollection.FindItem(name))
        return;
    WriteDefaultClass(*ACollection.Add(name), QString(), NoValues, AIsTable, AIsImage);
}

} // namespace

void TQZStyleClassCollection::CreateDefaultStyles(TQZStyleClassCollection* ATableStyles,
                                                  TQZStyleClassCollection* AImageStyles)
{
    for (const DefaultClass& entry : kParagraphClasses) {
        const QString name = QString::fromLatin1(entry.Name);
        // An existing class of that name, in any letter case, is not rewritten.
        if (FindItem(name))
            continue;
        WriteDefaultClass(*Add(name), QString::fromLatin1(entry.Parent), entry.Values, false, false);
    }
    // A null collection is skipped.
    if (ATableStyles)
        AddDefault(*ATableStyles, true, false);
    if (AImageStyles)
        AddDefault(*AImageStyles, false, true);
}

void TQZStyleClassCollection::CreateStyleTemplate(const QString& AName, const QString& AParentName)
{
    // Add returns an existing class, so an existing class has its parent written again.
    TQZStyleClassItem* item = Add(AName);
    // Asserts that the class is not read-only before anything is written.
    item->SetIsTableStyle(false);
    WriteDefaultClass(*item, AParentName, NoValues, false, false);
}
