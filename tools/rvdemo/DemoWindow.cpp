/*
 * Main window of a rich text editor demo built around one EditorControl. A toolbar opens, saves
 * and prints the document stream and offers undo, redo, bold, special characters and zoom; the
 * status bar shows jump targets and errors. Bold works through the editor's style conversion:
 * ToggleBold starts a conversion, and the model's OnStyleConversion handler answers each style
 * number with its bold counterpart.
 */
#include "DemoWindow.h"

#include "SampleDocument.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVStyle.h"
#include "richtext/view/EditorControl.h"
#include "richtext/view/RVPrint.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The zoom baseline: each step is a percentage of it, and the zoom stays between a quarter of it
// and four times it.
constexpr int BasePixelsPerInch = 96;

// The text style like styleNo but with bold switched; an equal style is reused.
int BoldCounterpart(rv::TRVStyle& style, int styleNo)
{
    // A copy, so the existing style entry is left unchanged. For example, if plain style 3 gets
    // bold style 7, converting 7 finds an equal plain style by IndexOf, such as 3, instead of
    // adding another.
    rv::TFontInfo wanted = style.TextStyles()[styleNo];
    if (wanted.Style.Contains(rv::fsBold))
        wanted.Style.Exclude(rv::fsBold);
    else
        wanted.Style.Include(rv::fsBold);
    const int found = style.TextStyles().IndexOf(wanted);
    return found >= 0 ? found : style.AddNewTextStyle(wanted);
}

} // namespace

DemoWindow::DemoWindow(QWidget* parent) : QMainWindow(parent), FEditor(new rv::EditorControl(this))
{
    setWindowTitle(QStringLiteral("Rich text editor demo"));
    setCentralWidget(FEditor);
    FEditor->Style().InactiveSelColor = rv::RGBColor(0xC8, 0xDC, 0xF5);
    // Called with each style number being converted; the counterpart is written to newStyleNo, and
    // the other arguments are ignored.
    FEditor->Model().OnStyleConversion = [this](int styleNo, void*, bool, int& newStyleNo) {
        newStyleNo = BoldCounterpart(FEditor->Style(), styleNo);
    };
    CreateActions();
    // A jump shows the item's tag in the status bar.
    connect(FEditor, &rv::EditorControl::Jump, this, [this](const rv::TCustomRVData* data, int itemNo) {
        statusBar()->showMessage(QStringLiteral("Jump to \"%1\"").arg(data->GetItemTag(itemNo)));
    });
    connect(FEditor, &rv::EditorControl::ItemHint, this,
            [](const rv::TCustomRVData* data, int itemNo, QString& hint) {
                // The hint is filled only when it is still empty and the item has a tag.
                if (hint.isEmpty() && !data->GetItemTag(itemNo).isEmpty())
                    hint = QStringLiteral("Link to %1").arg(data->GetItemTag(itemNo));
            });
}

void DemoWindow::CreateActions()
{
    QToolBar* tools = addToolBar(QStringLiteral("Edit"));
    tools->addAction(QStringLiteral("Open"), this, &DemoWindow::Open);
    tools->addAction(QStringLiteral("Save as"), this, &DemoWindow::SaveAs);
    tools->addAction(QStringLiteral("Print"), this, &DemoWindow::Print);
    tools->addSeparator();
    tools->addAction(QStringLiteral("Undo"), this, [this] { FEditor->Undo(); });
    tools->addAction(QStringLiteral("Redo"), this, [this] { FEditor->Redo(); });
    tools->addAction(QStringLiteral("Bold"), this, &DemoWindow::ToggleBold);
    QAction* special = tools->addAction(QStringLiteral("\u00B6"));
    special->setCheckable(true);
    // The checkable action switches special characters directly on the editor.
    connect(special, &QAction::toggled, FEditor, &rv::EditorControl::SetShowSpecialCharacters);
    tools->addAction(QStringLiteral("Zoom +"), this, [this] { Zoom(25); });
    tools->addAction(QStringLiteral("Zoom \u2212"), this, [this] { Zoom(-25); });
}

void DemoWindow::ToggleBold()
{
    // Passes null; the new style numbers come from the OnStyleConversion handler set in the
    // constructor. Focus then returns from the toolbar to the editor.
    FEditor->ApplyStyleConversion(nullptr);
    FEditor->setFocus();
}

void DemoWindow::Zoom(int percent)
{
    // Each step changes the value by 96*25/100 = 24 pixels per inch, so 96 goes to 120 and then
    // 144. The result is clamped to 24..384.
    const int pixelsPerInch = FEditor->DocumentPixelsPerInch() + BasePixelsPerInch * percent / 100;
    FEditor->SetDocumentPixelsPerInch(
        std::clamp(pixelsPerInch, BasePixelsPerInch / 4, BasePixelsPerInch * 4));
}

bool DemoWindow::OpenFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        statusBar()->showMessage(QStringLiteral("Cannot open %1").arg(fileName));
        return false;
    }
    // Only ERVFError is caught; its message is shown and false is returned. Other exception types
    // pass through.
    try {
        FEditor->LoadRVF(file.readAll());
    } catch (const rv::ERVFError& error) {
        statusBar()->showMessage(error.Message());
        return false;
    }
    statusBar()->showMessage(fileName);
    return true;
}

void DemoWindow::ShowSample()
{
    FEditor->Clear();
    BuildSampleDocument(FEditor->RVData(), FEditor->Style());
    // Format runs after the sample has been built into the editor's data and style, so the new
    // content is laid out.
    FEditor->Format();
}

void DemoWindow::Open()
{
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Open a document stream"));
    // Cancelling the dialog gives an empty name, and nothing is opened.
    if (!fileName.isEmpty())
        OpenFile(fileName);
}

void DemoWindow::SaveAs()
{
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Save the document stream"));
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    // Only a failure is reported; a successful save leaves the status bar as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(FEditor->SaveRVF()) < 0)
        statusBar()->showMessage(QStringLiteral("Cannot write %1").arg(fileName));
}

void DemoWindow::Print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // PrintDocument runs only when the dialog was accepted; a false result is reported in the
    // status bar.
    if (dialog.exec() == QDialog::Accepted &&
        !rv::PrintDocument(FEditor->RVData(), FEditor->Style(), printer))
        statusBar()->showMessage(QStringLiteral("The printer did not start"));
}
