/*
 * Runs the Bulk Translate dialog, which lists the machine-translation languages, service
 * glossaries and local word-list files read from a JSON status object and lets the user pick which
 * compare-tree entries to translate. The constructor builds the controls, and FormCreate keeps the
 * two radio captions as templates with a %d placeholder. Init then fills the lists, gathers the
 * selected and section nodes and counts them. rbTranslateClick rewrites the captions from those
 * counts and, on a user click, puts the chosen nodes into the session's tree selection.
 * UpdateControls decides whether OK is enabled, and done drops the gathered node lists when the
 * dialog closes.
 */
#include "app/uTranslate.h"

#include "app/ColumnPictures.h"
#include "app/NameValueComboBox.h"
#include "app/uSession.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONTableString2.h"
#include "platform/fs/FileSystem.h"
#include "session/QZSessionNode.h"
#include "shell/QZFormHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Unscaled row height shared by the combo lists, the word-list rows and the height of the
// word-list box.
constexpr int kTranslateItemHeight = 16;
// The number of rows the language drop-downs show before they scroll.
constexpr int kTranslateVisibleLanguages = 30;

// The values of the object at APath of the status, in member order.
std::vector<std::pair<QString, QString>> StatusMembers(const IJSONObject& AConfig, const QString& APath)
{
    // Empty when APath does not lead to an object; a member with no value gives an empty string.
    std::vector<std::pair<QString, QString>> members;
    const IJSONObject object = AConfig->GetO(APath);
    if (!IsJSONObject(object))
        return members;
    for (const TJSONEntry& entry : object->AsObject()->AsValueArray())
        members.emplace_back(entry.Name, entry.Value ? entry.Value->AsString() : QString());
    return members;
}

// A word-list file: its name, then at the next tab stop "in " and its folder shortened in the
// middle; red when the file is missing.
class TLocalGlossaryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // The width comes from the base delegate, and the height is fixed at the scaled row height
        // so each file takes one row.
        return QSize(QStyledItemDelegate::sizeHint(AOption, AIndex).width(),
                     ScaleSizeToScreen(kTranslateItemHeight));
    }

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override
    {
        QStyleOptionViewItem option(AOption);
        initStyleOption(&option, AIndex);
        const QString file = option.text;
        // The item text is the full file path. Clearing it lets the style draw only the background
        // and selection, and the name and folder are then drawn below by hand.
        option.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        // Without a widget there is no style, so the row gets no background, only the text.
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // A missing file shows red even when selected; otherwise the colour follows the selection
        // state.
        const QColor colour = !platform::fs::isFile(file) ? QColor(Qt::red)
                              : selected                  ? option.palette.color(QPalette::HighlightedText)
                                                          : option.palette.color(QPalette::Text);
        const QFontMetrics metrics(option.font);
        const QRect area = option.rect.adjusted(ScaleSizeToScreen(2), 0, -ScaleSizeToScreen(2), 0);
        const QString name = ExtractFileNameEx(file);
        // Tab stops fall every eight average character widths, and the folder starts at the first
        // stop past the name, so a name ending exactly on a stop moves to the next one. Example: a
        // width of 6 gives stops of 48, and a name 100 wide gives 100 / 48 = 2, so the folder
        // starts 3 * 48 = 144 from the left.
        const int tabStop = 8 * metrics.averageCharWidth();
        const int folderLeft = area.left() + (metrics.horizontalAdvance(name) / tabStop + 1) * tabStop;
        // The width is clamped at zero when the name runs past the right edge.
        const QRect folderArea(folderLeft, area.top(), std::max(area.right() - folderLeft, 0), area.height());
        // restore undoes the pen change so it does not reach later rows.
        APainter->save();
        APainter->setPen(colour);
        APainter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, name);
        // Eliding in the middle keeps both the start and the end of the folder path visible.
        APainter->drawText(folderArea, Qt::AlignLeft | Qt::AlignVCenter,
                           metrics.elidedText(QStringLiteral("in ") + ExtractFilePathEx(file),
                                              Qt::ElideMiddle, folderArea.width()));
        APainter->restore();
    }
};

} // namespace

TFrmTranslate::TFrmTranslate(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("Bulk Translate"));
    setObjectName(QStringLiteral("FrmTranslate"));
    auto* layout = new QVBoxLayout(this);
    auto* pictures = new QHBoxLayout;
    // Three column pictures in the tree's column colours. The first shows only for three-column
    // sessions, as Init decides.
    imgThreeCols = ColumnPicture(kOlderColumnColour);
    imgGreen = ColumnPicture(kMasterColumnColour);
    imgBlack = ColumnPicture(kTranslationColumnColour);
    pictures->addStretch(1);
    for (QLabel* picture : {imgThreeCols, imgGreen})
        pictures->addWidget(picture);
    pictures->addWidget(ArrowPicture(QStringLiteral("🡺")));
    pictures->addWidget(imgBlack);
    pictures->addStretch(1);
    layout->addLayout(pictures);

    auto* languages = new QFormLayout;
    cbSourceLang = new TNameValueComboBox;
    cbTargetLang = new TNameValueComboBox;
    cbCurrentApiGlossary = new TNameValueComboBox;
    languages->addRow(QStringLiteral("Source:"), cbSourceLang);
    languages->addRow(QStringLiteral("Target:"), cbTargetLang);
    languages->addRow(QStringLiteral("Glossary:"), cbCurrentApiGlossary);
    layout->addLayout(languages);
    cbLocalGlossaries = new QCheckBox(QStringLiteral("Apply Protected Words list"));
    layout->addWidget(cbLocalGlossaries);
    lbLocalGlossaries = new QListWidget;
    // The delegate paints the items, and selection is off, so rows keep their normal colours.
    lbLocalGlossaries->setItemDelegate(new TLocalGlossaryDelegate(lbLocalGlossaries));
    lbLocalGlossaries->setSelectionMode(QAbstractItemView::NoSelection);
    // About five rows tall: 5 * 16 + 4 = 84 before screen scaling.
    lbLocalGlossaries->setMaximumHeight(ScaleSizeToScreen(5 * kTranslateItemHeight + 4));
    layout->addWidget(lbLocalGlossaries);

    // %d is a placeholder that rbTranslateClick fills with a count through delphi::Format, working
    // from the text FormCreate keeps.
    rbTranslateSelected = new QRadioButton(QStringLiteral("Translate selected entries only (%d items)"));
    rbTranslateSection = new QRadioButton(QStringLiteral("Translate all entries in this section (%d items)"));
    rbTranslateAll = new QRadioButton(QStringLiteral("Translate all entries (entire project)"));
    cbTranslateFlag = new QCheckBox(QStringLiteral("Translate entries with a \"T\" translate flag only"));
    cbRemoveTranslateFlag = new QCheckBox(QStringLiteral("Remove \"Translate\" flag after translation"));
    for (QWidget* control : std::initializer_list<QWidget*>{
             rbTranslateSelected, rbTranslateSection, rbTranslateAll, cbTranslateFlag, cbRemoveTranslateFlag})
        layout->addWidget(control);
    rbTranslateSelected->setChecked(true);

    auto* buttons = new QDialogButtonBox;
    BtnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BtnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    BtnOK->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each click passes its own button as sender, so rbTranslateClick also changes the tree
    // selection.
    for (QAbstractButton* choice : std::initializer_list<QAbstractButton*>{
             rbTranslateSelected, rbTranslateSection, rbTranslateAll, cbTranslateFlag})
        connect(choice, &QAbstractButton::clicked, this, [this, choice] { rbTranslateClick(choice); });
    // Changing a language re-checks whether OK can be enabled.
    for (TNameValueComboBox* list : {cbSourceLang, cbTargetLang})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(cbLocalGlossaries, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    setMinimumWidth(ScaleSizeToScreen(440));
    // Must run after the radio buttons exist and before any caption is formatted, because it
    // stores their placeholder text.
    FormCreate();
}

void TFrmTranslate::FormCreate()
{
    for (TNameValueComboBox* list : {cbSourceLang, cbTargetLang, cbCurrentApiGlossary})
        list->SetItemHeight(ScaleSizeToScreen(kTranslateItemHeight));
    FTranslateSelectedCaption = rbTranslateSelected->text();
    FTranslateSectionCaption = rbTranslateSection->text();
}

void TFrmTranslate::done(int AResult)
{
    FCurrentSelection.clear();
    FSectionSelection.clear();
    QDialog::done(AResult);
}

void TFrmTranslate::Init(TFrmSession& ASession, const std::vector<TCompareNode*>& ASelection,
                         const IJSONObject& AConfig)
{
    // FIsUpdating stops the index-change signals of the combos being cleared and filled from
    // running UpdateControls before the lists are complete. UpdateControls runs once at the end
    // instead.
    FIsUpdating = true;
    FSession = &ASession;
    cbSourceLang->clear();
    cbTargetLang->clear();
    cbCurrentApiGlossary->clear();
    lbLocalGlossaries->clear();
    // When AConfig is not an object, all lists stay empty, so neither language has an index and OK
    // stays disabled.
    if (IsJSONObject(AConfig)) {
        // Each language list reads its codes and names from result.DeepL.languages.source or
        // .dest, and its last choice from result.DeepL.sourcelang or destlang.
        const std::pair<TNameValueComboBox*, const char*> languageLists[] = {{cbSourceLang, "source"},
                                                                             {cbTargetLang, "dest"}};
        for (const auto& [list, kind] : languageLists) {
            for (const auto& [code, name] :
                 StatusMembers(AConfig, QStringLiteral("result.DeepL.languages.") + QLatin1String(kind)))
                list->AddNameValue(code, name);
            list->setMaxVisibleItems(kTranslateVisibleLanguages);
            const QString stored =
                AConfig->GetS(QStringLiteral("result.DeepL.") + QLatin1String(kind) + QStringLiteral("lang"));
            // An unknown or empty stored code falls back to EN.
            if (!list->SelectName(stored))
                list->SelectName(QStringLiteral("EN"));
        }
        // Index 0 is the empty-ID no-glossary entry, which ApiGlossary maps to an empty string; an
        // unknown stored ID selects it.
        cbCurrentApiGlossary->AddNameValue(QString(), QStringLiteral("(Do not use a glossary)"));
        for (const auto& [id, name] : StatusMembers(AConfig, QStringLiteral("result.DeepL.apiglossaries")))
            cbCurrentApiGlossary->AddNameValue(id, name);
        if (!cbCurrentApiGlossary->SelectName(AConfig->GetS(QStringLiteral("result.DeepL.apiglossary"))))
            cbCurrentApiGlossary->setCurrentIndex(0);
        // Only the member values, the file paths, are listed, sorted without regard to case. The
        // option is checked whenever there is at least one file.
        QStringList files;
        for (const auto& member : StatusMembers(AConfig, QStringLiteral("result.DeepL.localglossaries")))
            files << member.second;
        files.sort(Qt::CaseInsensitive);
        lbLocalGlossaries->addItems(files);
        cbLocalGlossaries->setChecked(!files.isEmpty());
    }
    // The last column is the translation side whose Translate flags are counted, for example index
    // 2 with three columns.
    const int side = ASession.ColumnCount() - 1;
    imgThreeCols->setVisible(ASession.ColumnCount() == 3);
    FCurrentSelection = ASelection;
    FSectionSelection.clear();
    const TSessionModel& model = ASession.Model();
    // The section is every node after the focused node's root in tree order, up to the node that
    // follows the root's subtree. The root itself is left out, and no root gives an empty section.
    if (const TCompareNode* root = model.GetRootNode(ASession.FocusedNode())) {
        const TCompareTree& tree = model.Tree();
        const TCompareNode* end = tree.NextSkippingChildren(root);
        for (TCompareNode* node = tree.Next(root); node && node != end; node = tree.Next(node))
            FSectionSelection.push_back(node);
    }
    const auto flagged = [side](const std::vector<TCompareNode*>& ANodes) {
        return int(std::count_if(ANodes.begin(), ANodes.end(), [side](const TCompareNode* ANode) {
            return ANode->Data.Translate[size_t(side)];
        }));
    };
    // Example: 5 selected with 2 flagged, and a section of 40 with 7 flagged, give {5, 2, 40, 7}.
    FCount = {int(FCurrentSelection.size()), flagged(FCurrentSelection), int(FSectionSelection.size()),
              flagged(FSectionSelection)};
    cbTranslateFlag->setChecked(false);
    // A null sender only refreshes the captions and OK; the tree selection is left as it was.
    rbTranslateClick(nullptr);
    // Without a session node the box is unchecked.
    cbRemoveTranslateFlag->setChecked(
        ASession.FSessionNode &&
        TSessionOptions::FromBits(quint32(ASession.FSessionNode->Options)).Contains(coRemoveTranslateOnEdit));
    FIsUpdating = false;
    UpdateControls();
}

int TFrmTranslate::ChosenCount() const
{
    const size_t flagged = cbTranslateFlag->isChecked() ? 1 : 0;
    // Example: the section with the flag filter reads FCount[3], and the selection without it
    // reads FCount[0]. With rbTranslateAll checked, the selected counts are used.
    return rbTranslateSection->isChecked() ? FCount[2 + flagged] : FCount[flagged];
}

void TFrmTranslate::rbTranslateClick(QObject* ASender)
{
    const size_t flagged = cbTranslateFlag->isChecked() ? 1 : 0;
    // Formatting from the stored templates keeps the placeholder, so the captions can be rewritten
    // on every click.
    rbTranslateSelected->setText(delphi::Format(FTranslateSelectedCaption, {FCount[flagged]}));
    rbTranslateSection->setText(delphi::Format(FTranslateSectionCaption, {FCount[2 + flagged]}));
    UpdateControls();
    // Before Init there is no session, so nothing is selected.
    if (!ASender || !FSession)
        return;
    const int side = FSession->ColumnCount() - 1;
    std::vector<TCompareNode*> chosen;
    // Any choice other than the section, rbTranslateAll included, takes the selected nodes. With
    // the flag filter, only nodes flagged on the translation side stay.
    for (TCompareNode* node : rbTranslateSection->isChecked() ? FSectionSelection : FCurrentSelection) {
        if (!flagged || node->Data.Translate[size_t(side)])
            chosen.push_back(node);
    }
    FSession->SetSelectedNodes(chosen);
}

void TFrmTranslate::UpdateControls()
{
    // Skipped while Init fills the controls; Init calls it once at the end.
    if (FIsUpdating)
        return;
    cbLocalGlossaries->setEnabled(lbLocalGlossaries->count() > 0);
    QPalette palette = lbLocalGlossaries->palette();
    // An unchecked option gives the list the button colour, so it looks inactive while staying
    // readable.
    palette.setColor(QPalette::Base, QApplication::palette().color(
                                         cbLocalGlossaries->isChecked() ? QPalette::Base : QPalette::Button));
    lbLocalGlossaries->setPalette(palette);
    const bool languages = cbSourceLang->currentIndex() >= 0 && cbTargetLang->currentIndex() >= 0;
    // OK needs both languages and either the whole project or at least one entry in the chosen
    // count. For example, the flag filter with no flagged entries disables it.
    BtnOK->setEnabled(languages && (rbTranslateAll->isChecked() || ChosenCount() > 0));
}

QString TFrmTranslate::SourceLanguage() const
{
    return cbSourceLang->CurrentName();
}

QString TFrmTranslate::TargetLanguage() const
{
    return cbTargetLang->CurrentName();
}

QString TFrmTranslate::ApiGlossary() const
{
    // Index 0 is the no-glossary entry and -1 means nothing is chosen; both give an empty ID.
    return cbCurrentApiGlossary->currentIndex() >= 1 ? cbCurrentApiGlossary->CurrentName() : QString();
}
