/*
 * Builds one side's five panels, each a named vertical-layout widget holding that panel's
 * controls, and tells which controls belong to the side. The constructor creates every panel as a
 * child of the frame and then hides the frame itself, so only the panels are what the editor form
 * shows. Owns walks up a control's parent chain and compares each ancestor with the five panels.
 * SetHighlighter swaps the code editor's highlighter, and leaves none for clNone.
 */
#include "editor/generic/uGenericEditorFrame.h"

#include "editor/generic/QZPictureView.h"
#include "shell/HtmlPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Every panel gets a QVBoxLayout with 2-pixel margins; Add depends on that layout being there.
QWidget* Panel(QWidget* AOwner, const QString& AName)
{
    auto* panel = new QWidget(AOwner);
    panel->setObjectName(AName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    return panel;
}

// The static_cast is only valid for a panel made by Panel. Returning the control with its own type
// lets the constructor create, add and store it in one statement. A stretch of 1 gives that
// control the panel's leftover height.
template <class T> T* Add(QWidget* APanel, T* AControl, int AStretch = 0)
{
    static_cast<QVBoxLayout*>(APanel->layout())->addWidget(AControl, AStretch);
    return AControl;
}

} // namespace

TframeGenericEdit::TframeGenericEdit(QWidget* AOwner) : QWidget(AOwner)
{
    pnlInfo = Panel(this, QStringLiteral("pnlInfo"));
    lbInfo = Add(pnlInfo, new HtmlPanel(pnlInfo), 1);

    pnlSingleEdit = Panel(this, QStringLiteral("pnlSingleEdit"));
    lbSingleEditCaption = Add(pnlSingleEdit, new QLabel(pnlSingleEdit));
    edSingleEditCaption = Add(pnlSingleEdit, new QLineEdit(pnlSingleEdit));
    lbSingleEditInfo = Add(pnlSingleEdit, new HtmlPanel(pnlSingleEdit), 1);

    pnlDoubleEdit = Panel(this, QStringLiteral("pnlDoubleEdit"));
    lbDoubleEditCaptionA = Add(pnlDoubleEdit, new QLabel(pnlDoubleEdit));
    EdDoubleEditCaptionA = Add(pnlDoubleEdit, new QLineEdit(pnlDoubleEdit));
    lbDoubleEditCaptionB = Add(pnlDoubleEdit, new QLabel(pnlDoubleEdit));
    edDoubleEditCaptionB = Add(pnlDoubleEdit, new QLineEdit(pnlDoubleEdit));
    lbDoubleEditInfo = Add(pnlDoubleEdit, new HtmlPanel(pnlDoubleEdit), 1);

    pnlXMLEdit = Panel(this, QStringLiteral("pnlXMLEdit"));
    edXMLEdit = Add(pnlXMLEdit, new QPlainTextEdit(pnlXMLEdit), 1);
    // Baggage and search-path files are shown, never edited: nothing would store the text.
    edXMLEdit->setReadOnly(true);
    // The monospace hint and fixed pitch keep the text on a fixed grid even when Courier New is
    // not installed and another font is substituted.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    edXMLEdit->setFont(fixed);

    pnlPictureEdit = Panel(this, QStringLiteral("pnlPictureEdit"));
    imgPIctureEdit = Add(pnlPictureEdit, new TQZPictureView(pnlPictureEdit), 1);
    // With CustomContextMenu, a right click makes the view emit customContextMenuRequested instead
    // of opening Qt's default menu.
    imgPIctureEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    hide();
}

TframeGenericEdit::~TframeGenericEdit() = default;

void TframeGenericEdit::SetReadonly(bool Value)
{
    FReadOnly = Value;
    // edXMLEdit is not in this list, so it stays read-only as the constructor set it.
    for (QLineEdit* edit : {edSingleEditCaption, EdDoubleEditCaptionA, edDoubleEditCaptionB})
        edit->setReadOnly(Value);
}

std::array<QWidget*, 5> TframeGenericEdit::Panels() const
{
    return {pnlInfo, pnlSingleEdit, pnlDoubleEdit, pnlXMLEdit, pnlPictureEdit};
}

bool TframeGenericEdit::Owns(const QObject* AControl) const
{
    // The loop starts at the control itself, so a panel owns itself. Example:
    // edSingleEditCaption's parent is pnlSingleEdit, so Owns returns true on the second step. A
    // null control returns false.
    for (const QObject* object = AControl; object; object = object->parent()) {
        for (const QWidget* panel : Panels()) {
            if (object == panel)
                return true;
        }
    }
    return false;
}

void TframeGenericEdit::SetHighlighter(TQZCodeLanguage ALanguage)
{
    // If the document has already destroyed the highlighter, the QPointer is null and delete does
    // nothing. After a delete the QPointer reads null, so for clNone FHighlighter ends up null.
    delete FHighlighter;
    if (ALanguage != clNone)
        FHighlighter = new TQZCodeHighlighter(ALanguage, edXMLEdit->document());
}
