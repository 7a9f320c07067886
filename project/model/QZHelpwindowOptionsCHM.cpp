/*
 * Holds the compiled-help options of one window and its user buttons, copies them from another
 * instance, and writes them as one element. The caption's change callback marks the source
 * modified. The setters go through StoreField, while the inline SetGlobalWindowName assigns
 * directly. Lookups by button name back the Home, Jump1 and Jump2 accessors.
 */
#include "project/model/QZHelpwindowOptionsCHM.h"

#include "project/xml/QZXMLSource.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

TQZHelpwindowOptionsCHM::TQZHelpwindowOptionsCHM()
{
    // The callback holds this, which stays valid because the caption is a member and is destroyed
    // with the options.
    FCaption.SetOnChangeNotify([this] { MarkSourceModified(); });
}

void TQZHelpwindowOptionsCHM::SetXMLSource(TQZXMLSource* Value)
{
    TQZCustomPersistent::SetXMLSource(Value);
    // Forwarded so the user-button list uses the same source as the options.
    FUserButtons.SetXMLSource(Value);
}

void TQZHelpwindowOptionsCHM::SetNavigation(bool Value)
{
    StoreField(*this, FNavigation, Value);
}

void TQZHelpwindowOptionsCHM::SetNavigationWidth(qint32 Value)
{
    StoreField(*this, FNavigationwidth, Value);
}

void TQZHelpwindowOptionsCHM::SetIndex(bool Value)
{
    StoreField(*this, FIndex, Value);
}

void TQZHelpwindowOptionsCHM::SetSearch(bool Value)
{
    StoreField(*this, FSearch, Value);
}

void TQZHelpwindowOptionsCHM::SetFavorite(bool Value)
{
    StoreField(*this, FFavorite, Value);
}

void TQZHelpwindowOptionsCHM::SetSaveRegistry(bool Value)
{
    StoreField(*this, FSaveregistry, Value);
}

void TQZHelpwindowOptionsCHM::SetButtons(qint32 Value)
{
    StoreField(*this, FButtons, Value);
}

QString TQZHelpwindowOptionsCHM::ButtonLink(const QString& AName) const
{
    // A name with no matching button gives an empty string instead of failing.
    const TQZUserButtonItem* button = FUserButtons.FindItem(AName);
    return button ? button->HRef() : QString();
}

QString TQZHelpwindowOptionsCHM::ButtonCaption(const QString& AName) const
{
    const TQZUserButtonItem* button = FUserButtons.FindItem(AName);
    return button ? button->Caption().Value() : QString();
}

void TQZHelpwindowOptionsCHM::AssignData(const TQZHelpwindowOptionsCHM& ASource)
{
    // User buttons are copied first, then the caption and the options; the global window name
    // bypasses StoreField because its setter assigns directly.
    FUserButtons.AssignData(ASource.FUserButtons);
    FCaption.SetValue(ASource.FCaption.Value());
    FCaption.SetTranslate(ASource.FCaption.Translate());
    SetNavigation(ASource.FNavigation);
    SetNavigationWidth(ASource.FNavigationwidth);
    SetIndex(ASource.FIndex);
    SetSearch(ASource.FSearch);
    SetFavorite(ASource.FFavorite);
    SetSaveRegistry(ASource.FSaveregistry);
    SetGlobalWindowName(ASource.FGlobalWindowName);
    SetButtons(ASource.FButtons);
}

void TQZHelpwindowOptionsCHM::PropertiesToXmlNode(TQZXMLSource* ACurSource)
{
    // The object's own source wins; ACurSource is used only when it is unbound.
    TQZXMLSource* source = XMLSource() ? XMLSource() : ACurSource;
    QZProcessXMLSource(ACurSource, source, xe::Helpwindow);
    TQZXmlExporter* writer = source->XMLWriter();
    // All option attributes are written in one call with the open tag, in this order; the caption
    // is not among them.
    writer->AddHtmlTagOpen(
        xe::WindowOptionsChm,
        {MakeBoolAttribute(xa::Navigation, FNavigation),
         MakeIntAttribute(xa::Navigationwidth, FNavigationwidth), MakeBoolAttribute(xa::Index, FIndex),
         MakeBoolAttribute(xa::Search, FSearch), MakeBoolAttribute(xa::Favorite, FFavorite),
         MakeBoolAttribute(xa::Saveregistry, FSaveregistry),
         MakeAttribute(xa::GlobalWindowName, FGlobalWindowName), MakeIntAttribute(xa::Buttons, FButtons)},
        QString());
    // Each button writes itself through the chosen source between the open and close tags, so with
    // zero buttons the element stays empty.
    for (int i = 0; i < FUserButtons.Count(); ++i)
        FUserButtons.GetItem(i)->FillXmlNode(source);
    writer->CloseHtmlTag(xe::WindowOptionsChm);
}
