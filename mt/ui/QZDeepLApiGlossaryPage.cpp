/*
 * Builds the page that lists the account's service glossaries and edits them. InitApiGlossaries
 * keeps the configuration, fetches the list, fills the list widget and emits ApiGlossariesChanged.
 * New (after a saved dialog), Delete and refresh end in ReloadApiGlossaries, which refetches the
 * list and reselects the previous row by its text. Each row keeps its index into FApiGlossaries
 * and its pair, drawn name and ready flag in user roles; the delegate and SelectedGlossary read
 * them back. Each request creates a connector and initialises it from FConfig.
 */
#include "mt/ui/QZDeepLApiGlossaryPage.h"

#include "core/QZHooks.h"
#include "core/delphi/MemoryStream.h"
#include "core/json/JSONObject.h"
#include "gfx/ScreenDPI.h"
#include "mt/QZDeepLConnector.h"
#include "mt/ui/QZApiGlossarySave.h"
#include "mt/ui/QZDeepLGlossaryEdit.h"
#include "mt/ui/QZGlossaryButtonBar.h"
#include "mt/ui/QZGlossaryListDrawing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The index role ties a row to FApiGlossaries. It stays valid only until the next
// InitApiGlossaries replaces that vector and refills the rows.
constexpr int kApiGlossaryIndexRole = Qt::UserRole;
constexpr int kApiGlossaryPairRole = Qt::UserRole + 1;
constexpr int kApiGlossaryNameRole = Qt::UserRole + 2;
constexpr int kApiGlossaryReadyRole = Qt::UserRole + 3;

// "DE 🡒 EN", a tab and the name; a glossary the service still processes in red.
class TApiGlossaryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override
    {
        // The style draws the background, selection and focus with the text cleared. The text is
        // then drawn by hand, so the pair and the name line up at a tab.
        QStyleOptionViewItem option(AOption);
        initStyleOption(&option, AIndex);
        option.text.clear();
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, option.widget);

        const bool ready = AIndex.data(kApiGlossaryReadyRole).toBool();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        APainter->save();
        // A glossary that is not ready is drawn in red even when selected. Others use the
        // palette's highlighted-text colour when selected and the text colour otherwise.
        APainter->setPen(!ready
                             ? QColor(Qt::red)
                             : option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        APainter->setFont(option.font);
        // The text starts four pixels in, scaled to the screen DPI, and is never elided.
        DrawTabbedGlossaryText(*APainter, option.rect.adjusted(ScaleToScreenDPI(4), 0, 0, 0),
                               AIndex.data(kApiGlossaryPairRole).toString(),
                               AIndex.data(kApiGlossaryNameRole).toString(), Qt::ElideNone);
        APainter->restore();
    }
};

QString apiGlossaryDrawnName(const TApiGlossary& AGlossary)
{
    // The processing marker goes only into the drawn name. The item text stays the plain list
    // text, so reselecting by exact text still finds a glossary whose ready state has changed.
    return AGlossary.Ready ? AGlossary.Name : AGlossary.Name + QStringLiteral(" (\u231B processing)");
}

QString apiGlossaryFailure(const IJSONObject& AResult)
{
    return AResult->GetS(QStringLiteral("reason")) + QStringLiteral(": ") +
           AResult->GetS(QStringLiteral("text"));
}

} // namespace

TDeepLApiGlossaryPage::TDeepLApiGlossaryPage(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("DeepLApiGlossaryPage"));
    auto* about = new QLabel(QStringLiteral("Glossaries kept by DeepL for your account fix the translation "
                                            "of words and phrases for one language pair."),
                             this);
    about->setWordWrap(true);
    lbApiGlossaries = new QListWidget(this);
    lbApiGlossaries->setObjectName(QStringLiteral("lbApiGlossaries"));
    lbApiGlossaries->setItemDelegate(new TApiGlossaryDelegate(lbApiGlossaries));
    lbApiGlossaryInfo = new QLabel(this);
    lbApiGlossaryInfo->setWordWrap(true);
    lbApiGlossaryInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pnlApiGlossaryButtons = new TGlossaryButtonBar(this);
    btnApiGlossaryNew = pnlApiGlossaryButtons->AddButton(QStringLiteral("New"));
    btnApiGlossaryEdit = pnlApiGlossaryButtons->AddButton(QStringLiteral("Edit"));
    btnApiGlossaryDelete = pnlApiGlossaryButtons->AddButton(QStringLiteral("Delete"));
    btnApiGlossaryRefresh = pnlApiGlossaryButtons->AddNarrowButton(QStringLiteral("\u21BB"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(lbApiGlossaries, 1);
    layout->addWidget(lbApiGlossaryInfo);
    layout->addWidget(pnlApiGlossaryButtons);

    connect(lbApiGlossaries, &QListWidget::currentRowChanged, this, &TDeepLApiGlossaryPage::SelectionChanged);
    connect(btnApiGlossaryNew, &QPushButton::clicked, this, [this] { EditApiGlossary(false); });
    connect(btnApiGlossaryEdit, &QPushButton::clicked, this, [this] { EditApiGlossary(true); });
    connect(btnApiGlossaryDelete, &QPushButton::clicked, this,
            &TDeepLApiGlossaryPage::btnApiGlossaryDeleteClick);
    connect(btnApiGlossaryRefresh, &QPushButton::clicked, this,
            [this] { ReloadApiGlossaries(SelectedText()); });
    // With an empty configuration the page starts disabled and empty until a caller passes a
    // configuration with a key.
    InitApiGlossaries(IJSONObject());
}

bool TDeepLApiGlossaryPage::HasApiKey() const
{
    // A null configuration and an empty "apikey" both count as no key.
    return FConfig && !FConfig->GetS(QStringLiteral("apikey")).isEmpty();
}

void TDeepLApiGlossaryPage::InitApiGlossaries(const IJSONObject& AConfig)
{
    FConfig = AConfig;
    FApiGlossaries.clear();
    const bool hasKey = HasApiKey();
    // Edit and Delete are not set here. SelectionChanged sets them at the end through
    // UpdateButtons, once the list is rebuilt.
    lbApiGlossaries->setEnabled(hasKey);
    btnApiGlossaryNew->setEnabled(hasKey);
    btnApiGlossaryRefresh->setEnabled(hasKey);
    FListInfo.clear();
    if (hasKey) {
        TQZDeepLConnector connector;
        connector.Init(FConfig);
        const IJSONObject result = connector.GlossaryList();
        if (result->GetB(QStringLiteral("success"))) {
            FApiGlossaries = ApiGlossariesFromList(result);
            // FListInfo holds either the count or the service's failure text, and stays empty
            // without a key.
            FListInfo = QStringLiteral("%1 glossaries under this account").arg(FApiGlossaries.size());
        } else {
            FListInfo = apiGlossaryFailure(result);
        }
    }

    {
        // Signals are blocked while the list is cleared and refilled, so currentRowChanged does
        // not run SelectionChanged on a half-built list. It is called once, explicitly,
        // afterwards.
        const QSignalBlocker quiet(lbApiGlossaries);
        lbApiGlossaries->clear();
        for (size_t index = 0; index < FApiGlossaries.size(); ++index) {
            auto* item = new QListWidgetItem(ApiGlossaryListText(FApiGlossaries[index]), lbApiGlossaries);
            item->setData(kApiGlossaryIndexRole, int(index));
            item->setData(kApiGlossaryPairRole, ApiGlossaryLanguagePair(FApiGlossaries[index]));
            item->setData(kApiGlossaryNameRole, apiGlossaryDrawnName(FApiGlossaries[index]));
            item->setData(kApiGlossaryReadyRole, FApiGlossaries[index].Ready);
        }
    }
    SelectionChanged();
    Q_EMIT ApiGlossariesChanged();
}

const TApiGlossary* TDeepLApiGlossaryPage::SelectedGlossary() const
{
    const QListWidgetItem* item = lbApiGlossaries->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(kApiGlossaryIndexRole).toInt();
    // A row index outside the vector gives nullptr rather than a stray pointer. The pointer
    // returned stays valid only until FApiGlossaries is replaced.
    return index >= 0 && size_t(index) < FApiGlossaries.size() ? &FApiGlossaries[size_t(index)] : nullptr;
}

QString TDeepLApiGlossaryPage::SelectedText() const
{
    const QListWidgetItem* item = lbApiGlossaries->currentItem();
    return item ? item->text() : QString();
}

void TDeepLApiGlossaryPage::ReloadApiGlossaries(const QString& ASelectText)
{
    InitApiGlossaries(FConfig);
    // Reselection needs an exact match of the list text. An empty text, or a glossary no longer
    // listed (as after a delete), leaves the list's own current item. setCurrentItem fires
    // currentRowChanged, so the details and buttons follow the new row.
    const QList<QListWidgetItem*> found = lbApiGlossaries->findItems(ASelectText, Qt::MatchExactly);
    if (!ASelectText.isEmpty() && !found.isEmpty())
        lbApiGlossaries->setCurrentItem(found.first());
}

void TDeepLApiGlossaryPage::UpdateButtons()
{
    const bool editable = HasApiKey() && SelectedGlossary();
    btnApiGlossaryEdit->setEnabled(editable);
    btnApiGlossaryDelete->setEnabled(editable);
}

void TDeepLApiGlossaryPage::SelectionChanged()
{
    UpdateButtons();
    const TApiGlossary* glossary = SelectedGlossary();
    lbApiGlossaryInfo->setText(glossary ? ApiGlossaryDetails(*glossary) : FListInfo);
}

void TDeepLApiGlossaryPage::EditApiGlossary(bool AExisting)
{
    const QString selectText = SelectedText();
    const TApiGlossary* selected = SelectedGlossary();
    if (AExisting && !selected)
        return;

    TfrmDeepLGlossaryEdit dialog(this);
    dialog.SetGlossaryMode(gmApi);
    dialog.SetOnApiGlossarySave([this](TfrmDeepLGlossaryEdit* Sender, bool& CanClose, QString& Message) {
        ApiGlossarySave(Sender, CanClose, Message);
    });
    // New with a row selected still takes that glossary's name and preselects its pair, though not
    // its entries. With no row selected it offers "New glossary".
    dialog.edApiGlossaryName->setText(selected ? selected->Name : QStringLiteral("New glossary"));

    TQZDeepLConnector connector;
    connector.Init(FConfig);
    const IJSONObject pairs = connector.GlossaryLanguagePairs();
    // The pair list arrives as CR LF separated text. On failure the error is shown, but the dialog
    // still opens with an empty pair box.
    if (pairs->GetB(QStringLiteral("success")))
        dialog.cbApiGlossaryLang->addItems(pairs->GetS(QStringLiteral("text")).split(QStringLiteral("\r\n")));
    else
        DoShowMessage(this, QZKindError, apiGlossaryFailure(pairs));
    const QString pair = selected ? ApiGlossaryLanguagePair(*selected) : QString();
    // An empty pair, or one the box does not contain, makes findText return -1, and qMax turns
    // that into the first entry.
    dialog.cbApiGlossaryLang->setCurrentIndex(qMax(0, dialog.cbApiGlossaryLang->findText(pair)));

    QString entries;
    if (AExisting) {
        // The ID stored here comes back as AEditedID through GlossaryFile() when saving, so saving
        // an edit deletes the old glossary. New never sets it here.
        dialog.SetGlossaryFile(selected->ID);
        delphi::TMemoryStream stream;
        connector.GlossaryEntries(selected->ID, stream);
        // The downloaded entries are read as UTF-8 from the stream's memory.
        entries = QString::fromUtf8(stream.Memory());
    }
    dialog.Init(AExisting ? selected->Name : QString(), entries);
    // Only an accepted dialog reloads, and it reselects the row that was current when the dialog
    // opened.
    if (dialog.exec() == QDialog::Accepted)
        ReloadApiGlossaries(selectText);
}

void TDeepLApiGlossaryPage::ApiGlossarySave(TfrmDeepLGlossaryEdit* Sender, bool& CanClose, QString& Message)
{
    // The copy lets the memo be rewritten only when SaveApiGlossary changed the lines, for example
    // when it dropped blank lines or turned "a" into "a\ta".
    QStringList lines = TfrmDeepLGlossaryEdit::MemoLines(Sender->meApiGlossary);
    const QStringList written = lines;
    SaveApiGlossary(FConfig, Sender->edApiGlossaryName->text(), Sender->cbApiGlossaryLang->currentText(),
                    lines, Sender->GlossaryFile(), CanClose, Message);
    if (lines != written)
        TfrmDeepLGlossaryEdit::SetMemoLines(Sender->meApiGlossary, lines);
}

void TDeepLApiGlossaryPage::btnApiGlossaryDeleteClick()
{
    const TApiGlossary* glossary = SelectedGlossary();
    if (!glossary)
        return;
    const QString selectText = SelectedText();
    // The glossary's name and entry count fill %s and %d in that order. Any answer other than 1
    // leaves the glossary in place.
    const int answer = DoAskQuestionFmt(
        this, QZKindWarning, QApplication::applicationDisplayName(),
        {QStringLiteral("Yes"), QStringLiteral("No")},
        QStringLiteral(
            "Delete glossary \"%s\" with %d entries from server (this action cannot be reversed)?"),
        {glossary->Name, glossary->EntryCount});
    if (answer != 1)
        return;
    TQZDeepLConnector connector;
    connector.Init(FConfig);
    // After a successful delete, the reload looks for the deleted glossary's text, finds nothing,
    // and so leaves the list's default selection.
    const IJSONObject result = connector.GlossaryDelete(glossary->ID);
    if (!result->GetB(QStringLiteral("success"))) {
        DoShowMessage(this, QZKindError, apiGlossaryFailure(result));
        return;
    }
    ReloadApiGlossaries(selectText);
}
