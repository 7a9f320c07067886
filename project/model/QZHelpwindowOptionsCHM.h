#pragma once

#include "core/QZCaption.h"
#include "project/model/QZUserButtons.h"
#include "project/xml/QZCustomCollection.h"

#include <QString>

// How a help window of a compiled help file looks: its navigation pane and
// tabs, whether it keeps its state, its standard buttons and its user buttons.
class TQZHelpwindowOptionsCHM : public TQZCustomPersistent
{
public:
    TQZHelpwindowOptionsCHM();
    TQZHelpwindowOptionsCHM(const TQZHelpwindowOptionsCHM&) = delete;
    TQZHelpwindowOptionsCHM& operator=(const TQZHelpwindowOptionsCHM&) = delete;
    QString ClassName() const override { return QStringLiteral("TQZHelpwindowOptionsCHM"); }
    // Binds the user buttons too.
    void SetXMLSource(TQZXMLSource* Value) override;

    bool Navigation() const { return FNavigation; }
    void SetNavigation(bool Value);
    qint32 NavigationWidth() const { return FNavigationwidth; }
    void SetNavigationWidth(qint32 Value);
    bool Index() const { return FIndex; }
    void SetIndex(bool Value);
    bool Search() const { return FSearch; }
    void SetSearch(bool Value);
    bool Favorite() const { return FFavorite; }
    void SetFavorite(bool Value);
    bool SaveRegistry() const { return FSaveregistry; }
    void SetSaveRegistry(bool Value);
    // A bit mask of the standard buttons.
    qint32 Buttons() const { return FButtons; }
    void SetButtons(qint32 Value);
    // Read from the file but never written; changing it marks the source modified.
    TQZCaption& Caption() { return FCaption; }
    const TQZCaption& Caption() const { return FCaption; }
    // A plain value: setting it marks nothing modified.
    const QString& GlobalWindowName() const { return FGlobalWindowName; }
    void SetGlobalWindowName(const QString& Value) { FGlobalWindowName = Value; }
    TQZUserButtonCollection& UserButtons() { return FUserButtons; }
    const TQZUserButtonCollection& UserButtons() const { return FUserButtons; }

    // Link and caption of the user buttons "Home", "Jump1" and "Jump2"; empty without such a button.
    QString HomeLink() const { return ButtonLink(QStringLiteral("Home")); }
    QString HomeCaption() const { return ButtonCaption(QStringLiteral("Home")); }
    QString Jump1Link() const { return ButtonLink(QStringLiteral("Jump1")); }
    QString Jump1Caption() const { return ButtonCaption(QStringLiteral("Jump1")); }
    QString Jump2Link() const { return ButtonLink(QStringLiteral("Jump2")); }
    QString Jump2Caption() const { return ButtonCaption(QStringLiteral("Jump2")); }

    // User buttons, caption and every option of ASource.
    void AssignData(const TQZHelpwindowOptionsCHM& ASource);
    // "window-options-chm" with every option and the user buttons.
    void PropertiesToXmlNode(TQZXMLSource* ACurSource);

private:
    QString ButtonLink(const QString& AName) const;
    QString ButtonCaption(const QString& AName) const;

    TQZUserButtonCollection FUserButtons;
    bool FNavigation = true;
    qint32 FNavigationwidth = 200;
    bool FIndex = true;
    bool FSearch = true;
    bool FFavorite = true;
    bool FSaveregistry = true;
    TQZCaption FCaption;
    QString FGlobalWindowName;
    qint32 FButtons = 0;
};
