/*
 * Finds what a link can point at. It loads the topic IDs of the current project, a namespace
 * project, another project file opened read-only, or a CHM file into a sorted list. It searches
 * that list as the topic ID is typed, completes the typed text, and fills the anchor combo with
 * the chosen topic's anchors or figure IDs. FTempDAL names the project whose topics are listed,
 * and only a project opened here is owned, through FTempXmlDAL. Methods that change fields save
 * and restore IsUpdating so the handlers set in ConnectControls stay quiet, and QZBrowseFile
 * records the help file text last loaded.
 */
#include "controls/TElipsisEdit.h"
#include "core/QZHooks.h"
#include "core/QZRegistryUtils.h"
#include "core/QZStrUtils.h"
#include "core/QZStringList.h"
#include "core/QZSystemHelpers.h"
#include "core/delphi/MemoryStream.h"
#include "core/uQZCommonFiles.h"
#include "core/uQZCommonText.h"
#include "editor/dialogs/QZChmTopicPages.h"
#include "editor/dialogs/UInsertLink.h"
#include "editor/topic/uTopicPreview.h"
#include "gfx/ScreenDPI.h"
#include "project/model/QZNamespaceCollection.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZTopicFileHelpers.h"
#include "project/store/QZXmlDAL.h"
#include "project/xml/QZXMLTopicScanners.h"
#include "richtext/model/RVWalker.h"
#include "topic/QZLink.h"
#include "topic/view/QZRichView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>

namespace {

const QString kTargetCurrentFile = QStringLiteral("(Current)");
const QString kTargetTop = QStringLiteral("(Top)");
// Anchor scans read no more of a topic file than this.
constexpr qint64 kAnchorScanLimit = 32 * 1024 * 1024;

bool SameTargetText(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// The IDs of the objects of an editor that AWanted accepts, in document order.
void AddObjectIDs(TQZRichView* AEditor, const std::function<QString(const TQZLink&)>& AName,
                  QStringList& ANames)
{
    // A null editor adds nothing, so callers may pass one without checking.
    if (!AEditor)
        return;
    rv::WalkItems(AEditor->RVData(), [&](rv::TCustomRVData& AData, int AItemNo) {
        const rv::TCustomRVItemInfo& item = AData.GetItem(AItemNo);
        // Only non-text link objects are asked for a name, and empty names are skipped.
        if (TQZLink::IsNonTextLink(item)) {
            const QString name = AName(static_cast<const TQZLink&>(item));
            if (!name.isEmpty())
                ANames.append(name);
        }
        return true;
    });
}

// Anchor objects give their A value, while pictures, videos and toggles give their object ID, so
// they can be targets too.
QString AnchorName(const TQZLink& ALink)
{
    switch (ALink.ObjectType()) {
    case otAnchor:
        return ALink.DataValue(QStringLiteral("A"));
    case otPicture:
    case otVideo:
    case otToggle:
        return ALink.ID();
    default:
        return {};
    }
}

// Only objects whose FIGURELISTINCLUDE value is exactly 1 count as figures; figure labels are
// included alongside pictures, videos and toggles.
QString FigureName(const TQZLink& ALink)
{
    switch (ALink.ObjectType()) {
    case otPicture:
    case otVideo:
    case otToggle:
    case otFigureLabel:
        return ALink.DataValue(QStringLiteral("FIGURELISTINCLUDE")) == QLatin1String("1") ? ALink.ID()
                                                                                          : QString();
    default:
        return {};
    }
}

// Sorted without regard to case, each ID once; compared through their case-folded forms,
// made once each.
QStringList SortedTopicIDs(const QStringList& AIDs)
{
    // Pairs each case-folded ID with its index, so equal folded forms sort by index and the
    // earliest original spelling wins. Example: b, A, a become (a,1), (a,2), (b,0) after sorting,
    // giving A then b.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(size_t(AIDs.size()));
    for (qsizetype index = 0; index < AIDs.size(); ++index)
        keys.emplace_back(AIDs[index].toCaseFolded(), index);
    std::sort(keys.begin(), keys.end());
    QStringList sorted;
    sorted.reserve(AIDs.size());
    for (size_t index = 0; index < keys.size(); ++index) {
        // Adjacent equal folded keys are duplicates, and only the first of each run is kept.
        if (index == 0 || keys[index].first != keys[index - 1].first)
            sorted.append(AIDs[keys[index].second]);
    }
    return sorted;
}

} // namespace

QString TFrmInsertLink::CurrentProjectFile() const
{
    return FMainDAL ? FMainDAL->ProjectName() : QString();
}

// Removes every character of the invalid set, and with AMakeValid whitespace too. Example: Intro
// #1 gives Intro1 with AMakeValid and Intro 1 without it.
QString TFrmInsertLink::ValidID(const QString& AText, bool AMakeValid)
{
    static const QString invalid = QStringLiteral("=+*%!@[]>#");
    QString result;
    result.reserve(AText.size());
    for (const QChar c : AText) {
        if (!invalid.contains(c) && !(AMakeValid && c.isSpace()))
            result += c;
    }
    return result;
}

void TFrmInsertLink::CheckHelpFile()
{
    if (IsUpdating)
        return;
    const QString text = EdHelpFile->text();
    // An empty entry, the placeholder, or a path that resolves to the open project all mean the
    // current file, and all are shown as the placeholder.
    if (text.isEmpty() || SameTargetText(text, kTargetCurrentFile) ||
        SameFileName(ExpandRelativePath(CurrentProjectFile(), text), CurrentProjectFile())) {
        IsUpdating = true;
        EdHelpFile->setText(kTargetCurrentFile);
        IsUpdating = false;
    }
    // Reloads only when the text differs from the one last loaded, so leaving the field unchanged
    // does not rebuild the list.
    if (!SameTargetText(EdHelpFile->text(), QZBrowseFile))
        LoadDB(EdHelpFile->text());
    EnableOK();
}

// Fills the topic list for a help file text. An existing CHM file is read for its pages, and
// anything else goes through OpenTemporaryDB, where an empty name stands for the current project.
// When neither loads, the former entries stay and only the enabled state is refreshed.
// QZBrowseFile takes the text even then, so CheckHelpFile does not retry the same text.
void TFrmInsertLink::LoadDB(const QString& AFileText)
{
    const bool current = AFileText.isEmpty() || SameTargetText(AFileText, kTargetCurrentFile);
    const QString name = current ? QString() : ExpandRelativePath(CurrentProjectFile(), AFileText);
    const TQZBusyCursor busy;
    const bool wasUpdating = IsUpdating;
    IsUpdating = true;
    QStringList entries;
    bool loaded = false;
    if (!current && SameTargetText(ExtractFileExtEx(name), QStringLiteral(".chm")) &&
        QFileInfo::exists(name)) {
        entries = ChmTopicPages(name);
        loaded = true;
    } else if (OpenTemporaryDB(name)) {
        // Unsorted: the list is sorted here once, not kept sorted line by line.
        TQZStringList keys;
        FTempDAL->Project().AssignKeyListW(keys, {qzpftTopic});
        entries.reserve(keys.Count());
        for (const QString& key : keys)
            entries.append(key);
        loaded = true;
    }
    if (loaded) {
        LbTopicID->setUpdatesEnabled(false);
        LbTopicID->clear();
        // The list must stay sorted, because FindNearestID binary-searches it.
        LbTopicID->addItems(SortedTopicIDs(entries));
        LbTopicID->setUpdatesEnabled(true);
    }
    LbTopicID->setEnabled(LbTopicID->count() > 0);
    QZBrowseFile = AFileText;
    IsUpdating = wasUpdating;
}

// Sets FTempDAL to the project for AFileName, trying in order: the one already open, the main
// project (also used for an empty name), a namespace project the main one has opened, and lastly
// the file opened read-only here. Only the last is owned, by FTempXmlDAL. Returns false when the
// file is not a project file, is not a file on disk, or fails to open.
bool TFrmInsertLink::OpenTemporaryDB(const QString& AFileName)
{
    if (FTempDAL && !AFileName.isEmpty() && SameFileName(FTempDAL->ProjectName(), AFileName))
        return true;
    CloseTemporaryDB();
    if (AFileName.isEmpty() || SameFileName(AFileName, CurrentProjectFile())) {
        FTempDAL = FMainDAL;
        return FTempDAL != nullptr;
    }
    if (FMainDAL) {
        TQZNamespaceCollection& children = FMainDAL->Project().Namespaces();
        for (int index = 0; index < children.Count(); ++index) {
            auto* child = dynamic_cast<TQZDataAbstractionLayer*>(children.GetItem(index)->OpenedDAL());
            if (child && SameFileName(child->ProjectName(), AFileName)) {
                FTempDAL = child;
                return true;
            }
        }
    }
    if (!IsProjectFileName(AFileName) || !QFileInfo(AFileName).isFile())
        return false;
    // Another project is only read: opened read-only, it takes no lock and writes nothing.
    auto store = std::make_unique<TQZXmlDAL>();
    try {
        // A failed open or a thrown exception leaves FTempDAL null, and the store is released.
        if (store->ProjectOpen(AFileName, {qzofReadOnly}, QString()) != qzrcOk)
            return false;
    } catch (const std::exception&) {
        return false;
    }
    FTempXmlDAL = std::move(store);
    FTempDAL = FTempXmlDAL.get();
    return true;
}

// Clears FTempDAL first. Only a project opened here is closed; borrowed ones stay open.
void TFrmInsertLink::CloseTemporaryDB()
{
    FTempDAL = nullptr;
    if (!FTempXmlDAL)
        return;
    FTempXmlDAL->ProjectClose();
    FTempXmlDAL.reset();
}

// Selects the entry at the lower bound of the ID part of ATopicID (its anchor is dropped) and
// returns whether that entry matches without regard to case. Example: with the list Alpha, Beta,
// Gamma, the text c ends at low 2, selecting Gamma and returning false. The text zeta gives low 3,
// which is clamped to Gamma.
bool TFrmInsertLink::FindNearestID(const QString& ATopicID)
{
    QString topicID;
    QString anchor;
    SplitTopicReference(ATopicID, topicID, anchor);
    const int count = LbTopicID->count();
    const bool wasUpdating = IsUpdating;
    IsUpdating = true;
    if (count == 0) {
        LbTopicID->setCurrentRow(-1);
        IsUpdating = wasUpdating;
        return false;
    }
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        // Case-insensitive, like the order SortedTopicIDs gives the list.
        if (LbTopicID->item(middle)->text().compare(topicID, Qt::CaseInsensitive) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    const bool found = low < count && SameTargetText(LbTopicID->item(low)->text(), topicID);
    LbTopicID->setCurrentRow(std::min(low, count - 1));
    LbTopicID->scrollToItem(LbTopicID->currentItem());
    IsUpdating = wasUpdating;
    return found;
}

bool TFrmInsertLink::IsListEntry(const QString& ATopicID) const
{
    // MatchFixedString compares the whole text without regard to case.
    return !LbTopicID->findItems(ATopicID, Qt::MatchFixedString).isEmpty();
}

bool TFrmInsertLink::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Returning TopicIDKey's result lets it swallow the keys it handles itself.
    if (AWatched == EdTopicID && AEvent->type() == QEvent::KeyPress)
        return TopicIDKey(*static_cast<QKeyEvent*>(AEvent));
    // Each time the anchor combo gets focus, its drop-down is widened to fit the present entries.
    if (AWatched == CbTargetID && AEvent->type() == QEvent::FocusIn)
        FitAnchorDropDown();
    return TQZObjectDialogForm::eventFilter(AWatched, AEvent);
}

bool TFrmInsertLink::TopicIDKey(QKeyEvent& AEvent)
{
    // The Down key moves focus into the topic list.
    if (AEvent.key() == Qt::Key_Down) {
        LbTopicID->setFocus();
        return true;
    }
    // When a completed tail is selected after the typed text, Backspace deletes just that tail.
    // Example: Int typed and completed to Introduction, with roduction selected, leaves Int.
    if (AEvent.key() == Qt::Key_Backspace && EdTopicID->hasSelectedText() &&
        EdTopicID->selectionStart() > 0) {
        // Only the completed tail goes; the typed text stays and is not completed again.
        const int start = EdTopicID->selectionStart();
        EdTopicID->setText(EdTopicID->text().left(start));
        EdTopicID->setCursorPosition(start);
        FTypedCharacter = false;
        TopicIDChanged();
        return true;
    }
    const QString typed = AEvent.text();
    // Records whether this key enters a printable character. TopicIDChanged runs from the
    // textEdited that follows and completes only then, so deleting never re-completes.
    FTypedCharacter = AEvent.key() != Qt::Key_Backspace && AEvent.key() != Qt::Key_Delete &&
                      !typed.isEmpty() && typed.at(0).isPrint();
    return false;
}

void TFrmInsertLink::TopicIDChanged()
{
    if (IsUpdating)
        return;
    const bool typed = FTypedCharacter;
    FTypedCharacter = false;
    FindNearestID(EdTopicID->text());
    QListWidgetItem* entry = LbTopicID->currentItem();
    // Completes only after a typed character, with no selection left, when the nearest entry
    // begins with the text before the caret and is longer than it.
    if (typed && entry && !EdTopicID->hasSelectedText()) {
        const int caret = EdTopicID->cursorPosition();
        const QString before = EdTopicID->text().left(caret);
        const QString whole = entry->text();
        if (whole.startsWith(before, Qt::CaseInsensitive) && whole.size() > caret) {
            IsUpdating = true;
            EdTopicID->setText(whole);
            // A negative length selects back from the end to the caret, so the completed tail is
            // selected and further typing replaces it.
            EdTopicID->setSelection(int(whole.size()), caret - int(whole.size()));
            IsUpdating = false;
        }
    }
    EnableOK();
}

void TFrmInsertLink::TopicIDExit()
{
    if (IsUpdating || ReadOnly())
        return;
    const QString target = EdTopicID->text();
    const QString valid = ValidID(target, false);
    // An existing list entry is accepted as it is even with such characters. Otherwise the user is
    // told and the characters are removed, with whitespace kept.
    if (valid != target && !IsListEntry(target)) {
        QApplication::beep();
        DoShowMessage(
            this, QZKindError,
            QStringLiteral("Topic ID contains invalid characters. The following characters cannot be "
                           "used: #=+*%!@> \nIn TFS-projects, topic IDs must not start with $"));
        EdTopicID->setText(valid);
    }
    EnableOK();
}

void TFrmInsertLink::TopicListClicked()
{
    if (IsUpdating)
        return;
    QListWidgetItem* entry = LbTopicID->currentItem();
    if (!entry)
        return;
    IsUpdating = true;
    if (EdTopicID->text() != entry->text())
        EdTopicID->setText(entry->text());
    // FPage 0 is the topic page and 2 the figure page: a new topic target starts at (Top), and a
    // figure target starts empty.
    CbTargetID->setEditText(FPage == 0 ? kTargetTop : QString());
    // For a new link whose caption the user has not set, the caption follows the selection: the
    // figure page's default, or else the topic's title.
    if (FIsNewLink && !FCaptionUserGiven && !RbStylePicture->isChecked())
        EdCaption->setText(FPage == 2 ? LinkDefaultCaptions[2] : BoundTopicTitle(entry->text()));
    IsUpdating = false;
    UpdatePreview();
    EnableOK();
}

void TFrmInsertLink::TopicListDoubleClicked()
{
    TopicListClicked();
    // A double-click picks the entry and confirms, but only when the fields leave OK enabled.
    if (BtnOK->isEnabled())
        BtnOK->click();
}

QString TFrmInsertLink::BoundTopicTitle(const QString& ATopicID) const
{
    // Falls back to the ID when no project is loaded, when not on the topic page, when the ID maps
    // to no topic file, or when the title is empty.
    if (!FTempDAL || FPage != 0 || FTempDAL->Project().TopicIDToFileName(ATopicID).isEmpty())
        return ATopicID;
    const QString title = GetTopicFileTitle(&FTempDAL->Project(), ATopicID);
    return title.isEmpty() ? ATopicID : title;
}

void TFrmInsertLink::AssignTitle(bool AToTooltip)
{
    QListWidgetItem* entry = LbTopicID->currentItem();
    if (!FTempDAL || !entry)
        return;
    const QString title = GetTopicFileTitle(&FTempDAL->Project(), entry->text()).trimmed();
    if (title.isEmpty()) {
        DoShowMessage(this, QZKindInformation, QStringLiteral("This topic has no title"));
        return;
    }
    // A caption set this way counts as user-given, so later list clicks keep it; setting the
    // tooltip does not change that.
    QLineEdit* field = AToTooltip ? EdTitle : static_cast<QLineEdit*>(EdCaption);
    field->setText(title);
    if (!AToTooltip)
        FCaptionUserGiven = true;
    field->setFocus();
}

void TFrmInsertLink::AnchorDropDown()
{
    // Anchors load only when a list entry is selected, and they load for the edit's text.
    if (LbTopicID->currentItem())
        LoadAnchors(EdTopicID->text());
}

void TFrmInsertLink::LoadAnchors(const QString& ATopicID)
{
    if (ATopicID.isEmpty() || !FTempDAL)
        return;
    QStringList names;
    if (FPage == 0) {
        // The topic being edited is read from its open header and text editors, so unsaved anchors
        // show. Other topics are read from their stored files.
        if (FTempDAL == FMainDAL && SameTargetText(ATopicID, FCurrentTopicID)) {
            AddObjectIDs(FHEADER, AnchorName, names);
            AddObjectIDs(FTEXT, AnchorName, names);
        } else {
            std::unique_ptr<delphi::TStream> stream;
            if (ReadTopicFileStream(&FTempDAL->Project(), ATopicID, stream) != qzrcOk || !stream) {
                // Another project's topic may be missing or unreadable: told, not raised.
                DoShowMessage(this, QZKindError,
                              QStringLiteral("Topic \"%1\" could not be loaded").arg(ATopicID));
                return;
            }
            stream->SetPosition(0);
            // A topic larger than kAnchorScanLimit is scanned only through its first part, which
            // is copied into memory.
            if (stream->Size() <= kAnchorScanLimit) {
                names = ScanTopicAnchors(*stream).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            } else {
                delphi::TMemoryStream head;
                head.CopyFrom(*stream, kAnchorScanLimit);
                head.SetPosition(0);
                names = ScanTopicAnchors(head).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            }
        }
        // (Top) heads the list so the default target can be picked again.
        names.prepend(kTargetTop);
    } else if (FPage == 2) {
        names = FigureIDs(ATopicID);
    }
    // Clearing the combo would lose the typed target, so it is saved here and put back.
    const QString kept = CbTargetID->currentText();
    const bool wasUpdating = IsUpdating;
    IsUpdating = true;
    CbTargetID->clear();
    CbTargetID->addItems(names);
    CbTargetID->setEditText(kept);
    CbTargetID->view()->setMinimumWidth(ScaleToScreenDPI(200));
    IsUpdating = wasUpdating;
}

void TFrmInsertLink::FitAnchorDropDown()
{
    // The drop-down is at least 200 pixels scaled for the screen, or as wide as the widest item
    // plus 24 scaled pixels.
    int widest = ScaleToScreenDPI(200);
    const QFontMetrics metrics(CbTargetID->font());
    for (int index = 0; index < CbTargetID->count(); ++index)
        widest =
            std::max(widest, metrics.horizontalAdvance(CbTargetID->itemText(index)) + ScaleToScreenDPI(24));
    CbTargetID->view()->setMinimumWidth(widest);
}

QStringList TFrmInsertLink::FigureIDs(const QString& ATopicID) const
{
    QStringList names;
    // For the topic being edited, the figure IDs come from its open text editor.
    if (FTempDAL == FMainDAL && SameTargetText(ATopicID, FCurrentTopicID)) {
        AddObjectIDs(FTEXT, FigureName, names);
        return names;
    }
    // When the preview panel is hidden, the topic is first loaded into the preview, and a failed
    // load gives no IDs. When the panel is visible, the topic already in the preview is walked.
    if (!pnlPreview->isVisible() && !FPreview->LoadTopic(ATopicID))
        return names;
    AddObjectIDs(&FPreview->Preview(), FigureName, names);
    return names;
}

void TFrmInsertLink::UpdatePreview()
{
    if (!cbShowPreview->isChecked())
        return;
    const QString helpFile = EdHelpFile->text();
    QListWidgetItem* entry = LbTopicID->currentItem();
    // The preview shows only for topic and figure links into the current file, and only when a
    // list entry is selected.
    const bool shown = (FPage == 0 || FPage == 2) &&
                       (helpFile.isEmpty() || SameTargetText(helpFile, kTargetCurrentFile)) && entry;
    FPreview->setEnabled(shown);
    if (auto* header = FPreview->findChild<QWidget*>(QStringLiteral("pnlHeader")))
        header->setVisible(shown);
    if (!shown)
        return;
    // The current topic is shown from the open editor with its current title, so unsaved edits
    // appear.
    if (FTempDAL == FMainDAL && FTEXT && SameTargetText(entry->text(), FCurrentTopicID))
        FPreview->LoadTopicDirect(*FTEXT, FCurrentTopicTitle);
    else
        FPreview->LoadTopic(EdTopicID->text());
    const QString anchor = CbTargetID->currentText();
    // (Top) scrolls to the start, passed on as an empty anchor.
    FPreview->ScrollTo(SameTargetText(anchor, kTargetTop) ? QString() : anchor);
}

void TFrmInsertLink::HelpFileEllipsis()
{
    // The file dialog opens at the present help file resolved against the project. The choice is
    // stored relative to the project and then loaded.
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), ExpandRelativePath(CurrentProjectFile(), EdHelpFile->text()),
        QStringLiteral("Help files, Help Projects (*.hlp *.chm *.qzxz *.qzxp)"));
    if (chosen.isEmpty())
        return;
    EdHelpFile->setText(MakeRelativePath(CurrentProjectFile(), chosen));
    CheckHelpFile();
}
