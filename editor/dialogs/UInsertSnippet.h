#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

#include <QImage>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class TElipsisEdit;
class TQZPdfSnippetDocument;

// The folder of the snippet file chosen last, from the settings and from the open dialog.
QString& LastSnippetFolder();

// "Insert Snippet": the snippet's source (a topic of this project or of the bound
// repository, a snippet file, or pages of a PDF) and how it is inserted, with a preview.
class TFrmInsertSnippet : public TQZObjectDialogForm, public IQZInsertSnippetDialog
{
public:
    explicit TFrmInsertSnippet(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    ~TFrmInsertSnippet() override;

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override { return exec(); }
    // A link that is no snippet starts a new one from the stored settings.
    void Init(TQZLink& ALink, bool AReadOnly) override;
    TQZSnippetKind SnippetKind() const override;
    bool InsertPara() const override;
    bool InsertLink() const override;
    QString TopicID() const override;
    QString RepositoryTopicID() const override;
    QString FileName() const override;
    bool UseSearchPath() const override;
    QString PageRange() const override;

    // What leaving the range field keeps of its text: digits, "," and "-"; blanks go, and
    // any other character becomes "," after a digit and goes elsewhere.
    static QString NormalizePageRange(const QString& AText);

    const QImage& PreviewPicture() const { return FPreview; }
    void DoPreview(QObject* ASender);
    void EnableOK();
    void edMergePDFChange();
    void edMergePDFRangeExit();

    QTabWidget* pgItemType;
    QWidget* TabTopic;
    QWidget* TabRepository;
    QWidget* TabFile;
    QWidget* TabPDF;
    QComboBox* cbTopicID;
    QLabel* lblRepository;
    QListWidget* cbRepTopicID;
    TElipsisEdit* edSnippetFile;
    TElipsisEdit* edMergePDF;
    QCheckBox* cbUsePDFSearchpath;
    QRadioButton* rbMergePDFAll;
    QRadioButton* rbMergePDFRange;
    QLineEdit* edMergePDFRange;
    QWidget* pnlInsertMode;
    QRadioButton* rbInsertCopy;
    QRadioButton* rbInsertLink;
    QCheckBox* cbUseSearchpath;
    QCheckBox* cbInsertPara;
    QWidget* ImgPreview;
    QWidget* pnlPDFView;
    QWidget* PdfPageView;
    QScrollBar* scPDF;
    QLabel* lbPDFPage;

protected:
    // Keeps the window's place for the next time.
    void done(int AResult) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    bool CanClose() override;

private:
    QWidget* CreateTopicPage();
    QWidget* CreateRepositoryPage();
    QWidget* CreateFilePage();
    QWidget* CreatePDFPage();
    QWidget* CreateInsertModePanel();
    QWidget* CreatePreviewSide();
    void FillTopicLists();
    void ApplyStoredSettings();
    void SelectReference(const QString& AReference, const QString& APageRange);
    void pgItemTypePageChange();
    void rbInsertCopyClick();
    void EnableImgPreview();
    void edSnippetFileElipsisClick();
    void edMergePDFElipsisClick();
    void edMergePDFRangeChange();
    void rbMergePDFAllClick();
    void scPDFChange();
    void StoreSettings();
    void PaintPreview(QPainter& APainter);
    void PaintPdfPage(QPainter& APainter);

    TQZObjectDialogContext FContext;
    TQZDataAbstractionLayer* DAL = nullptr;
    QString CurrentTopic;
    QImage FPreview;
    std::unique_ptr<TQZPdfSnippetDocument> FPdfDocument;
    QString FPdfFile;
    QImage FPdfPage;
};
