/*
 * Hosts one edit column per data store side by side on a stack of five pages: info, single edit,
 * double edit, file text and picture. Each TframeGenericEdit supplies one panel per page; the
 * constructor moves them onto the pages, and PlacePanels positions them at the lefts given by
 * SetColumnWidth. Init binds each column to its store and hides columns that have none. The first
 * edit of a column marks the current node modified and tells the session context; SaveData sends
 * the active page's values through the context and clears the flags.
 */
#include "editor/generic/uGenericEditor.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/Format.h"
#include "core/ui/SelectFolder.h"
#include "editor/bridge/QZCommEditorsHelper.h"
#include "editor/generic/QZPictureView.h"
#include "editor/generic/uGenericEditorFrame.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/ExternalFile.h"
#include "session/SessionContext.h"
#include "shell/HtmlPanel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

TFrmGenericEditor::TFrmGenericEditor(QWidget* AOwner, int AColumnCount) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FrmGenericEditor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgGenericEditor = new QStackedWidget(this);
    pgGenericEditor->setObjectName(QStringLiteral("pgGenericEditor"));
    layout->addWidget(pgGenericEditor);
    // Order must match TPage, since tabInfo indexes FPages and ActivePage casts the stack index to
    // TPage.
    for (const char* name : {"tabInfo", "tabSingleedit", "tabDoubleEdit", "tabXMLEdit", "tabPictureEdit"}) {
        auto* page = new QWidget(pgGenericEditor);
        page->setObjectName(QString::fromLatin1(name));
        pgGenericEditor->addWidget(page);
        FPages.push_back(page);
    }
    popPicture = new QMenu(this);
    popOpenExternal = popPicture->addAction(QStringLiteral("Open External"));
    connect(popOpenExternal, &QAction::triggered, this, &TFrmGenericEditor::popOpenExternalClick);
    // Info panels render HTML in the widget's own font family and point size.
    const QString defaultStyle = delphi::Format(QStringLiteral("body { font-family:\"%s\"; font-size:%dpt }"),
                                                {font().family(), font().pointSize()});
    for (int column = 0; column < AColumnCount; ++column) {
        auto* frame = new TframeGenericEdit(this);
        frame->setObjectName(column == 0 ? QStringLiteral("frameGenericEdit")
                                         : QStringLiteral("frameGenericEditDyn") + QString::number(column));
        frame->Column = column;
        const std::array<QWidget*, 5> panels = frame->Panels();
        // Panel n goes onto page n, so Panels() must follow the page order.
        for (size_t page = 0; page < panels.size(); ++page)
            panels[page]->setParent(FPages[page]);
        for (HtmlPanel* panel : {frame->lbInfo, frame->lbSingleEditInfo, frame->lbDoubleEditInfo}) {
            panel->document()->setDefaultStyleSheet(defaultStyle);
            // Links in the info panels are passed to the context as commands.
            connect(panel, &HtmlPanel::LinkClicked, this, [this](const QString& AHref) {
                if (FContext)
                    FContext->OnCommand(AHref);
            });
        }
        WireFrame(*frame);
        FEditors.push_back(frame);
    }
    pgGenericEditor->setCurrentIndex(tabInfo);
}

TFrmGenericEditor::~TFrmGenericEditor() = default;

void TFrmGenericEditor::WireFrame(TframeGenericEdit& AFrame)
{
    for (QLineEdit* edit :
         {AFrame.edSingleEditCaption, AFrame.EdDoubleEditCaptionA, AFrame.edDoubleEditCaptionB}) {
        edit->installEventFilter(this);
        // Capturing the edit lets EditChange find its column through EditorFromControl.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditChange(edit); });
    }
    // The text page only shows files: its highlighting changes no value.
    AFrame.edXMLEdit->installEventFilter(this);
    // A folder button inside the caption edit; EditElipsisClick acts only for path items.
    QAction* ellipsis = AFrame.edSingleEditCaption->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                              QLineEdit::TrailingPosition);
    ellipsis->setToolTip(QStringLiteral("..."));
    connect(ellipsis, &QAction::triggered, this,
            [this, edit = AFrame.edSingleEditCaption] { EditElipsisClick(*edit); });
    connect(AFrame.imgPIctureEdit, &QWidget::customContextMenuRequested, this,
            [this, frame = &AFrame](const QPoint& APosition) {
                // Remembers which column's picture was clicked, for popOpenExternalClick.
                FMenuFrame = frame;
                popPicture->exec(frame->imgPIctureEdit->mapToGlobal(APosition));
            });
}

void TFrmGenericEditor::Init(const std::array<TQZDataAbstractionLayer*, 3>& AStores,
                             ISessionContext* AContext)
{
    FContext = AContext;
    // Suppresses EditChange and SetColumnWidth while the columns are rebound.
    FIsUpdating = true;
    for (TframeGenericEdit* frame : FEditors) {
        TQZDataAbstractionLayer* store = AStores[size_t(frame->Column)];
        // After the first call, a column is touched only when its store changes.
        if (!FEditorMustInit && frame->DAL == store)
            continue;
        frame->DAL = store;
        // Read-only when there is no store or its project cannot be modified.
        frame->SetReadonly(!store || !store->ProjectCanModify());
        for (QWidget* panel : frame->Panels())
            panel->setVisible(store != nullptr);
    }
    FIsUpdating = false;
    FEditorMustInit = false;
}

void TFrmGenericEditor::SetColumnWidth(const std::array<int, 3>& ALefts, int AGroupWidth)
{
    // Sizes arriving during Init are dropped, not stored.
    if (FIsUpdating)
        return;
    FLefts = ALefts;
    FGroupWidth = AGroupWidth;
    PlacePanels();
}

void TFrmGenericEditor::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlacePanels();
}

void TFrmGenericEditor::PlacePanels()
{
    const int pageWidth = FPages[tabInfo]->width();
    const int height = FPages[tabInfo]->height();
    // Until the session lines the columns up, they share the page.
    const int width = FGroupWidth > 0 ? FGroupWidth : std::max(pageWidth / 2 - 20, 0);
    for (TframeGenericEdit* frame : FEditors) {
        const int left = FGroupWidth > 0 ? FLefts[size_t(frame->Column)] : frame->Column * (width + 20);
        for (QWidget* panel : frame->Panels())
            panel->setGeometry(left, 0, width, height);
    }
}

TframeGenericEdit* TFrmGenericEditor::EditorFromControl(const QObject* Sender) const
{
    for (TframeGenericEdit* frame : FEditors) {
        if (frame == Sender || frame->Owns(Sender))
            return frame;
    }
    // EditEnter and EditChange both depend on this, so every watched control must belong to a
    // frame.
    throw EQZException(QStringLiteral("Editor control has no owner"));
}

TFrmGenericEditor::TPage TFrmGenericEditor::ActivePage() const
{
    return TPage(pgGenericEditor->currentIndex());
}

void TFrmGenericEditor::ClearSelections(const QObject* AExceptControl)
{
    QWidget* page = pgGenericEditor->currentWidget();
    // Only the visible page is scanned.
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        if (edit != AExceptControl)
            edit->deselect();
    }
    for (QPlainTextEdit* edit : page->findChildren<QPlainTextEdit*>()) {
        if (edit == AExceptControl)
            continue;
        QTextCursor cursor = edit->textCursor();
        cursor.clearSelection();
        edit->setTextCursor(cursor);
    }
}

bool TFrmGenericEditor::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Notes focus only; the event still passes on.
    if (AEvent->type() == QEvent::FocusIn)
        EditEnter(AWatched);
    return QWidget::eventFilter(AWatched, AEvent);
}

void TFrmGenericEditor::EditEnter(QObject* Sender)
{
    ClearSelections(Sender);
    TQZCommEditorsHelper::Instance()->SetLastEnteredControl(Sender);
    if (FContext)
        FContext->OnEditorEnter(EditorFromControl(Sender)->Column);
}

void TFrmGenericEditor::EditChange(QObject* Sender)
{
    if (FIsUpdating || !FContext)
        return;
    TframeGenericEdit* frame = EditorFromControl(Sender);
    TTreeData* data = FContext->NodeData(FCurrentNode);
    // Only the first edit of a column reports; later ones return here until SaveData clears
    // Modified.
    if (!data || frame->Modified)
        return;
    frame->Modified = true;
    data->Modified[size_t(frame->Column)] = true;
    FContext->OnModify(frame->Column);
}

bool TFrmGenericEditor::SaveData(TNodeHandle ANode)
{
    for (TframeGenericEdit* frame : FEditors) {
        if (!frame->Modified || !FContext)
            continue;
        QStringList values;
        // The info, text and picture pages give no values, so nothing is sent for them.
        switch (ActivePage()) {
        case tabSingleedit:
            values << frame->edSingleEditCaption->text();
            break;
        case tabDoubleEdit:
            values << frame->EdDoubleEditCaptionA->text() << frame->edDoubleEditCaptionB->text();
            break;
        default:
            break;
        }
        if (!values.isEmpty())
            FContext->OnEditorSave(ANode, frame->Column, values);
        TTreeData* data = FContext->NodeData(ANode);
        // A file time of zero stays zero; any other value is set to now.
        if (data && data->FileTime[size_t(frame->Column)] != 0)
            data->FileTime[size_t(frame->Column)] = delphi::Now();
        // The information tells of the entry as saved (its new date).
        if (data && data->NodeType == ntTocItem && frame->edSingleEditCaption->isEnabled())
            frame->lbSingleEditInfo->setHtml(TocEntryTable(*data, frame->Column));
    }
    // All flags are cleared, including those of frames skipped for lack of a context.
    for (TframeGenericEdit* frame : FEditors)
        frame->Modified = false;
    return true;
}

void TFrmGenericEditor::EditElipsisClick(QLineEdit& AEdit)
{
    const TTreeData* data = FContext ? FContext->NodeData(FCurrentNode) : nullptr;
    // Cancelling the picker keeps the text. Setting text fires textChanged, which marks the column
    // modified.
    if (!data || data->NodeType != ntPathItem)
        return;
    const QString folder = SelectFolder(QString(), AEdit.text(), true, this);
    if (!folder.isEmpty())
        AEdit.setText(folder);
}

void TFrmGenericEditor::popOpenExternalClick()
{
    const TTreeData* data = FContext ? FContext->NodeData(FCurrentNode) : nullptr;
    if (!data || !FMenuFrame)
        return;
    // Opens the file of the column whose picture menu was last opened.
    OpenExternal(this, ExternalFileName(*data, FMenuFrame->Column, FMenuFrame->DAL));
}
