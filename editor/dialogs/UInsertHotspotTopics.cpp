/*
 * Fills the hotspot dialog's topic and anchor drop-downs from the help source named in EdHelpFile.
 * The "(Current)" entry, or a path to the project's own file, means the open project FDAL. Another
 * project file is opened read-only into FOwnedDAL, and a .chm file is scanned for its pages.
 * FTempDAL points at whichever project is in use, QZBrowseFile holds the last loaded name so that
 * source is not loaded again, and IsUpdating is set while lists are refilled so change handlers
 * return early. Picking a topic loads its anchors, from the live editors when it is the topic
 * being edited.
 */
#include "controls/GuardedHandler.h"
#include "controls/TElipsisEdit.h"
#include "core/QZRegistryUtils.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/StringList.h"
#include "core/uQZCommonFiles.h"
#include "editor/dialogs/QZChmTopicPages.h"
#include "editor/dialogs/UInsertHotspot.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicFileHelpers.h"
#include "project/model/QZTopicIDs.h"
#include "project/store/QZXmlDAL.h"
#include "project/xml/QZXMLTopicScanners.h"
#include "richtext/model/RVWalker.h"
#include "topic/QZLink.h"
#include "topic/view/QZRichView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Shown in EdHelpFile for the open project; LoadDB maps it to an empty name.
const QString kHotspotCurrentFile = QStringLiteral("(Current)");

// Topic IDs, file names and the "(Current)" marker are all compared without regard to case.
bool SameTopicText(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// Adds the "A" value of each anchor link met in the editor's items; a null editor adds nothing.
void AddEditorAnchors(TQZRichView* AEditor, QStringList& AAnchors)
{
    if (!AEditor)
        return;
    rv::WalkItems(AEditor->RVData(), [&AAnchors](rv::TCustomRVData& AData, int AItemNo) {
        const rv::TCustomRVItemInfo& item = AData.GetItem(AItemNo);
        if (TQZLink::IsNonTextLink(item)) {
            const auto& link = static_cast<const TQZLink&>(item);
            if (link.ObjectType() == otAnchor)
                AAnchors.append(link.DataValue(QStringLiteral("A")));
        }
        return true;
    });
}

// The drop-down shows its widest entry whole.
void FitDropDownWidth(QComboBox* ACombo, int AExtra)
{
    int widest = 0;
    const QFontMetrics metrics(ACombo->font());
    for (int i = 0; i < ACombo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(ACombo->itemText(i)));
    ACombo->view()->setMinimumWidth(widest + AExtra);
}

} // namespace

QString TFrmInsertHotspot::CurrentProjectFile() const
{
    // Empty when the dialog has no project store.
    return FDAL ? FDAL->Project().ProjectFileName() : QString();
}

void TFrmInsertHotspot::CheckHelpFile()
{
    // Ignores text set by the code itself.
    if (IsUpdating)
        return;
    const QString text = EdHelpFile->text();
    // Empty text, the marker in any case, or a path that resolves to the project file all become
    // "(Current)".
    if (text.isEmpty() || SameTopicText(text, kHotspotCurrentFile) ||
        SameFileName(ExpandRelativePath(CurrentProjectFile(), text), CurrentProjectFile())) {
        if (text != kHotspotCurrentFile) {
            IsUpdating = true;
            EdHelpFile->setText(kHotspotCurrentFile);
            IsUpdating = false;
        }
    }
    // Loads only when the text differs from the source loaded last.
    if (!SameTopicText(EdHelpFile->text(), QZBrowseFile))
        RunGuarded(this, [this] { LoadDB(EdHelpFile->text()); });
}

void TFrmInsertHotspot::LoadDB(const QString& AHelpFile)
{
    const QString name = SameTopicText(AHelpFile, kHotspotCurrentFile)
                             ? QString()
                             : ExpandRelativePath(CurrentProjectFile(), AHelpFile);
    // The same source is already loaded, so the lists are kept.
    if (SameTopicText(name, QZBrowseFile))
        return;
    // Any project opened earlier is closed, and FTempDAL is cleared so a failed open leaves no
    // source.
    if (FOwnedDAL) {
        FOwnedDAL->ProjectClose();
        FOwnedDAL.reset();
    }
    FTempDAL = nullptr;
    QZBrowseFile = name;
    if (name.isEmpty()) {
        FTempDAL = FDAL;
    } else if (IsProjectFileName(name) && QFileInfo::exists(name)) {
        auto store = std::make_unique<TQZXmlDAL>();
        try {
            // Opened read-only; on failure or an exception FTempDAL stays null and the topic list
            // comes out empty.
            if (store->ProjectOpen(name, {qzofReadOnly}, QString()) == qzrcOk) {
                FOwnedDAL = std::move(store);
                FTempDAL = FOwnedDAL.get();
            } else {
                QApplication::beep();
                DoShowMessage(this, QZKindError,
                              QStringLiteral("Cannot open \"%1\"! This file is probably in use.").arg(name));
            }
        } catch (const std::exception&) {
            FTempDAL = nullptr;
        }
    }

    // The typed topic survives the refill, and the earlier IsUpdating value is restored rather
    // than cleared, so an outer update stays flagged.
    const QString kept = cbTopicID->currentText();
    const bool wasUpdating = IsUpdating;
    IsUpdating = true;
    cbTopicID->clear();
    QStringList topics;
    if (FTempDAL) {
        delphi::TStringList keys;
        FTempDAL->Project().AssignKeyList2W(keys, {qzpftTopic});
        for (const QString& key : keys)
            topics.append(key);
    } else if (ExtractFileExtEx(name).compare(QLatin1String(".chm"), Qt::CaseInsensitive) == 0 &&
               QFileInfo::exists(name)) {
        // A .chm file has no store, so its page names are read from the file and sorted without
        // regard to case.
        topics = ChmTopicPages(name);
        topics.sort(Qt::CaseInsensitive);
    }
    cbTopicID->addItems(topics);
    FitDropDownWidth(cbTopicID, 24);
    cbTopicID->setEditText(kept);
    IsUpdating = wasUpdating;
}

// Index -1, meaning the text matches no entry, or no project source leaves the anchor list as it
// is.
void TFrmInsertHotspot::LoadAnchors(int ATopicIndex)
{
    if (ATopicIndex < 0 || !FTempDAL)
        return;
    const QString topic = cbTopicID->itemText(ATopicIndex);
    QStringList anchors;
    // For the topic being edited, anchors come from the HEADER and TEXT editors, so unsaved
    // anchors are listed too.
    if (FTempDAL == FDAL && SameTopicText(topic, FCurrentTopicID)) {
        AddEditorAnchors(FContext.HEADER, anchors);
        AddEditorAnchors(FContext.TEXT, anchors);
    } else {
        std::unique_ptr<delphi::TStream> stream;
        // Other topics are read from their stored file; a failure throws, and callers run this
        // inside RunGuarded.
        if (ReadTopicFileStream(&FTempDAL->Project(), topic, stream) != qzrcOk || !stream)
            throw EQZException(QStringLiteral("topic %1 couldn't be loaded").arg(topic));
        stream->SetPosition(0);
        // The scanner lists one anchor per CRLF line; blank lines are dropped.
        anchors = ScanTopicAnchors(*stream).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    const QString kept = CbAnchorID->currentText();
    const bool wasUpdating = IsUpdating;
    IsUpdating = true;
    CbAnchorID->clear();
    CbAnchorID->addItems(anchors);
    // The typed anchor is kept only if the new topic has it.
    CbAnchorID->setEditText(anchors.contains(kept) ? kept : QString());
    CbAnchorID->view()->setMinimumWidth(anchors.isEmpty() ? 0 : 200);
    IsUpdating = wasUpdating;
}

// Text that matches no entry, compared without regard to case, is checked as a new topic ID. If
// ValidateTopicID returns something different, the user is warned and the cleaned ID replaces the
// text. The TFS rules apply only when the source is TFS-versioned.
void TFrmInsertHotspot::TopicIDExit()
{
    if (IsUpdating)
        return;
    const QString topic = cbTopicID->currentText();
    if (cbTopicID->findText(topic, Qt::MatchFixedString) < 0) {
        const bool tfs = FTempDAL && FTempDAL->IsTFSVersioned();
        const QString valid = ValidateTopicID(topic, true, false, tfs);
        if (valid != topic) {
            QApplication::beep();
            DoShowMessage(
                this, QZKindError,
                QStringLiteral("Topic ID contains invalid characters. The following characters cannot "
                               "be used: #=+*%!@> \nIn TFS-projects, topic IDs must not start with $"));
            cbTopicID->setEditText(valid);
        }
    }
    // A new topic gives index -1, so LoadAnchors returns without change.
    RunGuarded(this,
               [this] { LoadAnchors(cbTopicID->findText(cbTopicID->currentText(), Qt::MatchFixedString)); });
}

void TFrmInsertHotspot::HelpFileEllipsis()
{
    // Stays-on-top is dropped so the file dialog is not hidden behind this window; changing the
    // flag hides the window in Qt, hence the show().
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), ExpandRelativePath(CurrentProjectFile(), EdHelpFile->text()),
        QStringLiteral("Help files, Help Projects (*.hlp *.chm *.qzxz *.qzxp)"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    if (chosen.isEmpty())
        return;
    // Stored relative to the project file; CheckHelpFile then loads the new source.
    EdHelpFile->setText(MakeRelativePath(CurrentProjectFile(), chosen));
    CheckHelpFile();
}

void TFrmInsertHotspot::FileNameEllipsis()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), ExpandRelativePath(CurrentProjectFile(), EdFilename->text()),
        QStringLiteral("All files (*)"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    if (!chosen.isEmpty())
        EdFilename->setText(ExtractFileNameEx(chosen));
}

// A non-empty path gets a trailing backslash unless it already ends in a separator, e.g. "docs"
// becomes "docs\".
void TFrmInsertHotspot::FilePathExit()
{
    QString path = EdFilepath->text().trimmed();
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('\\')) && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('\\');
    if (path != EdFilepath->text())
        EdFilepath->setText(path);
}
