/*
 * Turns the store and clipboard flags into a TNativeAction and carries it out, either by storing
 * the equation as a native stream file or by sending it through the system clipboard and back.
 * TakeNativeAction must run on the arguments before RunNativeAction, and the Clipboard branch
 * ignores the store fields.
 */
#include "tools/eqtool/NativeActions.h"

#include "tools/driver/CommandDriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The formats the clipboard offers, each on a line, then the native texts of the copied and
// the pasted equation; 1 when the paste fails or the texts differ.
int CopyAndPaste(TMathEquation& AEquation, QTextStream& out)
{
    // All five copies go onto one QMimeData, and release hands it to the clipboard, which takes
    // ownership of it.
    auto data = std::make_unique<QMimeData>();
    AEquation.CopyMathML(data.get());
    AEquation.CopyNative(data.get());
    AEquation.CopySVG(1.0f, data.get());
    AEquation.CopyBitmap(data.get());
    AEquation.CopyText(data.get());
    QGuiApplication::clipboard()->setMimeData(data.release());
    // Reads back what the clipboard now offers; when it is null, no formats are listed.
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    for (const QString& format : offered ? offered->formats() : QStringList())
        out << "format: " << format << '\n';
    TMathEquation pasted;
    // PasteNative fills a fresh equation from the native data that was just placed on the
    // clipboard.
    if (!pasted.PasteNative()) {
        out << "paste failed\n";
        return 1;
    }
    out << "copied: " << AEquation.Text() << '\n' << "pasted: " << pasted.Text() << '\n';
    return AEquation.Text() == pasted.Text() ? 0 : 1;
}

} // namespace

bool TakeNativeAction(QStringList& AArguments, TNativeAction& AAction)
{
    AAction.StoreFile = TakeOption(AArguments, QStringLiteral("--store"));
    // StoreProperties stays true unless --no-properties occurs at least once, and every occurrence
    // is removed.
    AAction.StoreProperties = AArguments.removeAll(QStringLiteral("--no-properties")) == 0;
    AAction.Clipboard = AArguments.removeAll(QStringLiteral("--clipboard")) > 0;
    if (AAction.Clipboard && !AAction.StoreFile.isNull())
        return false;
    // With no flags this is true while the action stays unset; --no-properties alone leaves false
    // || false, which is false.
    return AAction.StoreProperties || !AAction.StoreFile.isNull();
}

int RunNativeAction(TMathEquation& AEquation, const TNativeAction& AAction, QTextStream& out)
{
    if (AAction.Clipboard)
        return CopyAndPaste(AEquation, out);
    // This is set before storing so the file is written with or without the properties block, as
    // asked.
    AEquation.SetStoreProperties(AAction.StoreProperties);
    AEquation.StoreToFile(AAction.StoreFile);
    return 0;
}
