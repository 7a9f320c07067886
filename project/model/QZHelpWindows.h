#pragma once

#include "core/QZCaption.h"
#include "project/model/QZHelpwindowOptionsCHM.h"
#include "project/xml/QZNamedCollection.h"

#include <QString>

// A named window the exported help opens topics in: position, size, caption
// and the options of a compiled help file.
class TQZHelpWindowItem : public TQZCustomCollectionItem
{
public:
    QString ClassName() const override { return QStringLiteral("TQZHelpWindowItem"); }
    void Assign(const delphi::TPersistent& Source) override;
    // Binds the options too.
    void SetXMLSource(TQZXMLSource* Value) override;

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    qint32 Left() const { return FLeft; }
    void SetLeft(qint32 Value);
    qint32 Top() const { return FTop; }
    void SetTop(qint32 Value);
    qint32 Width() const { return FWidth; }
    void SetWidth(qint32 Value);
    qint32 Height() const { return FHeight; }
    void SetHeight(qint32 Value);
    // Changing it marks nothing modified.
    TQZCaption& Caption() { return FCaption; }
    const TQZCaption& Caption() const { return FCaption; }
    TQZHelpwindowOptionsCHM& HelpwindowOptionsCHM() { return FHelpwindowOptionsCHM; }
    const TQZHelpwindowOptionsCHM& HelpwindowOptionsCHM() const { return FHelpwindowOptionsCHM; }

    // Name, position, size, caption and every option of ASource.
    void AssignData(const TQZHelpWindowItem& ASource);
    // "helpwindow" with everything the window holds.
    void FillXmlNode(TQZXMLSource* ACurSource);
    // The attributes of the open "helpwindow", its caption and its options.
    void PropertiesToXmlNode(TQZXMLSource* ACurSource);

private:
    QString FName;
    qint32 FWidth = 0;
    TQZCaption FCaption;
    qint32 FTop = 0;
    qint32 FHeight = 0;
    qint32 FLeft = 0;
    TQZHelpwindowOptionsCHM FHelpwindowOptionsCHM;
};

// The "helpwindows" element of a project; names are unique without regard to case.
class TQZHelpWindowCollection
    : public TQZNamedCollection<TQZHelpWindowItem, &TQZHelpWindowItem::Name, &TQZHelpWindowItem::SetName>
{
public:
    QString ClassName() const override { return QStringLiteral("TQZHelpWindowCollection"); }
    // "helpwindows" with every window, also when there is none.
    void FillXmlNode(TQZXMLSource* ACurSource);
};
