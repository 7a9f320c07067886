/*
 * Reads and writes the picture properties of the open-picture dialog by mapping each one onto a
 * control, converting text and zoom forms on the way. The zoom option combo and the zoom spin edit
 * describe one setting together: the getters derive autosize, zoom and flexible width from that
 * pair through PictureZoomOf, and the change handlers keep each control in step with the other.
 * IsUpdating is the shared guard: setters that move these controls set it, and the handlers return
 * early while it is set, so a programmatic change is not echoed back. Ticking "add to figures"
 * numbers the caption and, when needed, gives the picture a new ID built from the topic's existing
 * IDs.
 */
#include "controls/TBRKSpinEdit.h"
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZStringList.h"
#include "core/uQZCommonText.h"
#include "editor/dialogs/QZDialogControls.h"
#include "editor/dialogs/QZPictureFigureID.h"
#include "editor/dialogs/QZPictureZoomModel.h"
#include "editor/dialogs/UOpenPicture.h"
#include "project/styles/QZStyleValues.h"
#include "shell/QZCaptionNumbering.h"
#include "topic/QZTopicDocument.h"
#include "topic/view/QZRichView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int kFigureCaptionKind = 1;

// Variables stand for IDs that only the output knows.
bool IsVariableID(const QString& AID)
{
    return AID.startsWith(QLatin1String("<%")) && AID.endsWith(QLatin1String("%>"));
}

} // namespace

QString TFrmOpenPicture::Filename() const
{
    return FOpenDialog.FileName;
}

void TFrmOpenPicture::SetFilename(const QString& AValue)
{
    FOpenDialog.FileName = AValue;
}

int TFrmOpenPicture::ImageAlignment() const
{
    return cbAlignment->currentIndex();
}

void TFrmOpenPicture::SetImageAlignment(int AValue)
{
    SelectObjectAlignment(*cbAlignment, AValue);
}

TQZRect TFrmOpenPicture::ImagePadding() const
{
    return PaddingFieldValue(*edPadding);
}

void TFrmOpenPicture::SetImagePadding(const TQZRect& AValue)
{
    edPadding->setText(PaddingFieldText(AValue));
}

QString TFrmOpenPicture::ImageID() const
{
    return EdID->text();
}

void TFrmOpenPicture::SetImageID(const QString& AValue)
{
    EdID->setText(AValue);
}

QString TFrmOpenPicture::ImageTitle() const
{
    return EdTitle->text();
}

void TFrmOpenPicture::SetImageTitle(const QString& AValue)
{
    EdTitle->setText(AValue);
}

QString TFrmOpenPicture::ImageCaption() const
{
    // The memo holds plain line breaks while the stored caption uses CR LF, so "A\nB" in the memo
    // reads back as "A\r\nB"; the setter below does the reverse.
    return MeCaption->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TFrmOpenPicture::SetImageCaption(const QString& AValue)
{
    QString text = AValue;
    MeCaption->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

bool TFrmOpenPicture::ImageAutosize() const
{
    // All three zoom getters derive from the same option index and spin value, so they agree with
    // each other.
    return PictureZoomOf(cbZoomOption->currentIndex(), edZoom->ValueExt()).Autosize;
}

void TFrmOpenPicture::SetImageAutosize(bool)
{
    IsUpdating = true;
    edZoom->SetValueExt(100);
    cbZoomOption->setCurrentIndex(pzoPhysical);
    IsUpdating = false;
}

double TFrmOpenPicture::ImageZoom() const
{
    return PictureZoomOf(cbZoomOption->currentIndex(), edZoom->ValueExt()).Zoom;
}

void TFrmOpenPicture::SetImageZoom(double AValue)
{
    // The spin value is set first, then the option chosen for that value given the current option;
    // the guard keeps ZoomValueChange from reacting to either step.
    IsUpdating = true;
    edZoom->SetValueExt(AValue);
    cbZoomOption->setCurrentIndex(OptionForZoom(cbZoomOption->currentIndex(), AValue));
    IsUpdating = false;
}

bool TFrmOpenPicture::ImageFlexWidth() const
{
    return PictureZoomOf(cbZoomOption->currentIndex(), edZoom->ValueExt()).FlexWidth;
}

void TFrmOpenPicture::SetImageFlexWidth(bool AValue)
{
    IsUpdating = true;
    cbZoomOption->setCurrentIndex(OptionForFlexWidth(AValue, edZoom->ValueExt()));
    IsUpdating = false;
}

QString TFrmOpenPicture::ImageStyleClass() const
{
    return cbImageStyleClass->currentText();
}

void TFrmOpenPicture::SetImageStyleClass(const QString& AValue)
{
    cbImageStyleClass->setEditText(AValue);
}

QString TFrmOpenPicture::ImageHtmlClass() const
{
    return edHtmlClass->text();
}

void TFrmOpenPicture::SetImageHtmlClass(const QString& AValue)
{
    edHtmlClass->setText(AValue);
}

bool TFrmOpenPicture::FigureListInclude() const
{
    return cbAddToFigures->isChecked();
}

void TFrmOpenPicture::SetFigureListInclude(bool AValue)
{
    // Loading the flag must not run AddToFiguresClick, which would renumber the caption and may
    // add an ID.
    IsUpdating = true;
    cbAddToFigures->setChecked(AValue);
    IsUpdating = false;
}

void TFrmOpenPicture::ZoomOptionChange()
{
    if (IsUpdating)
        return;
    IsUpdating = true;
    // Picking an option moves the spin to the value that option implies; the guard stops
    // ZoomValueChange from then rewriting the option just picked.
    edZoom->SetValueExt(SpinValueForOption(cbZoomOption->currentIndex(), edZoom->ValueExt()));
    IsUpdating = false;
}

void TFrmOpenPicture::ZoomValueChange()
{
    if (IsUpdating)
        return;
    IsUpdating = true;
    cbZoomOption->setCurrentIndex(OptionForSpinValue(cbZoomOption->currentIndex(), edZoom->ValueExt()));
    IsUpdating = false;
}

void TFrmOpenPicture::AddToFiguresClick()
{
    if (IsUpdating)
        return;
    const bool add = cbAddToFigures->isChecked();
    // Numbering is added when the box is ticked and removed when it is cleared; an ID is generated
    // only when adding and the ID field is empty, so a typed ID is kept.
    SetImageCaption(SetCaptionNumbering(ImageCaption(), add, kFigureCaptionKind));
    if (add && ImageID().isEmpty())
        SetImageID(NewPictureFigureID(Filename(), TopicIDs()));
}

QStringList TFrmOpenPicture::TopicIDs() const
{
    QStringList ids;
    // IDs come from both the header and the text editor; a null editor is skipped, so with neither
    // the list is empty.
    for (TQZRichView* editor : {FContext.HEADER, FContext.TEXT}) {
        if (!editor)
            continue;
        const std::unique_ptr<TQZStringList> list = editor->Document().GetIDList(nullptr, QString());
        for (int index = 0; index < list->Count(); ++index)
            ids << list->Strings(index);
    }
    return ids;
}

void TFrmOpenPicture::CheckPictureID()
{
    const QString id = ImageID();
    // Empty IDs, "*" and output variables such as "<%NAME%>" are accepted as typed.
    if (id.isEmpty() || id == QLatin1String("*") || IsVariableID(id))
        return;
    // Going through Latin-1 turns characters outside it into "?" before sanitizing, so such a
    // character also counts as a change; when the result differs, the user hears a beep, sees an
    // error and the field gets the reduced ID.
    const QString reduced = QString::fromLatin1(SanitizeIdentifierA(id.toLatin1()));
    if (reduced == id)
        return;
    QApplication::beep();
    DoShowMessage(this, QZKindError, QStringLiteral("Picture ID contains invalid characters!"));
    SetImageID(reduced);
}

void TFrmOpenPicture::StyleClassChange()
{
    MarkUnlistedStyleClass(*cbImageStyleClass);
}
