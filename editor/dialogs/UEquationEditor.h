#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

#include <QList>
#include <memory>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class TBRKColorButton;
class TBRKSpinEdit;
class TMathEquation;

// One equation of a topic in the linear syntax: the expression with a live preview, font,
// size, colour, spacing and alignment, a syntax check and galleries of templates.
class TfrmEquationEditor : public TQZObjectDialogForm, public IQZEquationEditor
{
public:
    explicit TfrmEquationEditor(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    ~TfrmEquationEditor() override;

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override { return exec(); }
    void Init(TQZLink& ALink, TQZRichView& AEditor) override;
    void Init(const QString& AExpression) override;
    void ChangeDefaults(TQZRichView&) override {}
    void ApplyToItem(TQZLink& ALink) override;
    std::unique_ptr<rv::TCustomRVItemInfo> GetNewItem(TQZRichView& AEditor) override;
    // Loads the editor's current object item; false when the current item is none.
    bool SetItem(TQZRichView& AEditor);

    // The text of an error code as this form words it (the engine's English texts).
    static QString ErrorText(int ACode);
    // The size list's text as half points: "" when it is no number above 0.
    static QString SizeToHalfPoints(const QString& ASizeText);
    // The size list's text for stored half points: "" when they are no number above 0.
    static QString HalfPointsToSize(const QString& AHalfPoints);
    // Puts a gallery template in place of the memo's selection; a "*" in it selects the
    // word after it, or puts the former selection there.
    static void InsertTemplate(QPlainTextEdit& AMemo, const QString& ATemplate);

    QPlainTextEdit* memExpression;
    TQZRichView* rvPreview;
    QComboBox* cmbFont;
    QComboBox* cmbFontSize;
    TBRKColorButton* cmbTextColor;
    TBRKSpinEdit* seOuterHSpacing;
    TBRKSpinEdit* seOuterVSpacing;
    QComboBox* cbAlignment;
    QPushButton* btnClear;
    QPushButton* btnCheck;
    QList<QToolButton*> GalleryButtons;
    // The gallery popup that is open, else null.
    QMenu* FActualPopup = nullptr;

    // Builds the galleries now; they are built once, after the form first shows.
    void BuildGalleries();
    bool GalleriesBuilt() const { return FGalleriesBuilt; }
    // The gallery lists of a button's popup, one per picture size, in order.
    QList<QListWidget*> GalleryLists(const QString& AButton) const;
    void OpenGallery(QToolButton* AButton);
    // Gives every item of the button's lists its picture, from the process-wide cache.
    void FillGalleryPictures(const QString& AButton) const;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    TQZLink& PreviewItem() const;
    void ExpressionChanged();
    void FormatChanged();
    void LoadItem(TQZLink& ALink);
    void ApplySpacing(TQZLink& ALink) const;
    void ApplyValues(TQZLink& ALink) const;
    void btnCheckClick();
    void FillPictures(QListWidget& AList) const;
    void GalleryItemClicked(QListWidgetItem* AItem);

    TQZObjectDialogContext FContext;
    std::unique_ptr<TMathEquation> FEquation;
    bool FUpdatingUI = false;
    bool FGalleriesBuilt = false;
};
