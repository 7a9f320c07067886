/*
 * Builds the status text for the editor's selection and names the selected object.
 * SelectionStatusText joins a table part, the text and paragraph style labels, a charset note for
 * non-Unicode text and the selected object. SelectedObjectText derives that object's name from the
 * item's class or, for link items, from its object type.
 */
#include "editor/core/QZSelectionStatus.h"

#include "core/QZCharsets.h"
#include "richtext/model/RVRectItem.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"

namespace {

const QString kMultiple = QStringLiteral("(multiple)");

QString StyleLabel(const QString& AFormat, const QString& ALabel, bool AModified)
{
    // Example: "Textstyle: %1 ", "Body" and modified give "Textstyle: Body (modified) "; a
    // "(multiple)" label in any case gets no suffix.
    QString text = AFormat.arg(ALabel);
    if (AModified && ALabel.compare(kMultiple, Qt::CaseInsensitive) != 0)
        text += QStringLiteral("(modified) ");
    return text;
}

} // namespace

QString SelectionStatusText(const TQZSelectionStatus& AStatus)
{
    QString text;
    // The table part, with whichever of ID and style is set, comes first and is set off by three
    // spaces.
    if (AStatus.InTable) {
        text = QStringLiteral("Editing Table");
        if (!AStatus.TableID.isEmpty())
            text += QStringLiteral(", ID = ") + AStatus.TableID;
        if (!AStatus.TableStyle.isEmpty())
            text += QStringLiteral(", Style = ") + AStatus.TableStyle;
        text += QStringLiteral("   ");
    }
    text += StyleLabel(QStringLiteral("Textstyle: %1 "), AStatus.TextLabel, AStatus.TextModified);
    text += QStringLiteral("  ");
    text += StyleLabel(QStringLiteral("Parastyle: %1 "), AStatus.ParaLabel, AStatus.ParaModified);
    text += QStringLiteral("  ");
    if (AStatus.NonUnicode) {
        // A negative charset means none is known, so only "[Text]" is shown.
        text += AStatus.Charset >= 0
                    ? QStringLiteral("[Text, %1]  ").arg(CharsetValueToIdent(AStatus.Charset))
                    : QStringLiteral("[Text]  ");
    }
    if (!AStatus.SelectedObject.isEmpty())
        text += QStringLiteral("Selected Object: ") + AStatus.SelectedObject;
    return text;
}

QString SelectedObjectText(rv::TCustomRVItemInfo& AItem)
{
    // Controls and pictures are named by item class; any other item that is not a link gives empty
    // text.
    if (dynamic_cast<rv::TRVControlItemInfo*>(&AItem))
        return QStringLiteral("OLE");
    if (dynamic_cast<rv::TRVGraphicItemInfo*>(&AItem))
        return QStringLiteral("Embedded Picture");
    if (!IsLinkItem(AItem))
        return QString();
    const TQZLinkRef link(AItem);
    switch (link.ObjectType()) {
    case otHTMLScript:
    case otWinhelpMacro:
        return QStringLiteral("Macro/Script");
    case otPicture:
        // A picture link without a link object names no file.
        return link.Link() ? link.Link()->CurrentPictureFile() : QString();
    case otVideo:
        return link.DataValue(QStringLiteral("MOVIE"));
    case otVariable:
        return QStringLiteral("Variable");
    case otIfdef:
        return QStringLiteral("Conditional Text");
    case otHtmlCode:
    case otHtmlCodeInline:
        return QStringLiteral("HTML Code");
    case otComment:
        return QStringLiteral("Comment");
    case otEmbeddedTopic:
        return QStringLiteral("Snippet");
    case otToggle:
        return QStringLiteral("Toggle");
    case otTopicLink:
    case otInternetLink:
    case otFileLink:
        // Links show the quoted value of their data key T, and anchors that of key A.
        return QStringLiteral("Link to \"%1\"").arg(link.DataValue(QStringLiteral("T")));
    case otAnchor:
        return QStringLiteral("Anchor \"%1\"").arg(link.DataValue(QStringLiteral("A")));
    default:
        return QString();
    }
}
