/*
 * Builds one side of the topic editor as two panels. A grey panel stacks two rich text controls, a
 * header with the Heading1 default style above a text control with the Normal default style that
 * takes the remaining height. An options panel holds the title and description edits, three hidden
 * edits, the keyword and A-keyword memos, and a two-column variables grid. The constructor sets
 * the meta list's separator to a tab, builds both panels and leaves the frame hidden. SetReadonly,
 * GetIDList and the variable accessors then work directly on these controls.
 */
#include "editor/topic/uTopicEditorFrame.h"

#include "controls/trees/TQZEditTree.h"
#include "core/QZStringList.h"
#include "gfx/ScreenDPI.h"
#include "richtext/model/RVStyle.h"
#include "shell/QZFormHelpers.h"
#include "topic/QZRVUnits.h"
#include "topic/view/QZRichView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Left margin of both editors and top margin of the text, at 96 dpi.
constexpr int kLeftMargin = 5;
constexpr int kTextTopMargin = 1;
// Widths of the variables grid's name and value columns.
constexpr int kNameColumnWidth = 170;
constexpr int kValueColumnWidth = 108;
// Keyword tab stops, in dialog units (a quarter of the average character width each).
constexpr int kKeywordTabStops = 10;

// Creates a topic control with grid lines and special characters shown, a red hover colour and the
// screen's pixel density. Its default tab width is half an inch converted to rich-view units at
// that density. The caller gets a control owned by AParent through Qt parenting.
TQZRichView* TopicControl(QWidget* AParent, const QString& AName, const QString& ADefaultStyle)
{
    auto* view = new TQZRichView(AParent);
    view->setObjectName(AName);
    view->Loaded();
    view->Document().DefaultStyleName = ADefaultStyle;
    view->SetShowGridLines(true);
    view->SetShowSpecialCharacters(true);
    view->UpdateDPI(ScreenPixelsPerInch());
    view->Style().HoverColor = rv::RGBColor(0xFF, 0, 0);
    view->Style().DefTabWidth = HalfInchInRVUnits(ScreenPixelsPerInch());
    return view;
}

} // namespace

TframeTopicEdit::TframeTopicEdit(QWidget* AOwner) : QWidget(AOwner)
{
    // Meta entries are stored as name, tab, value, so the tab must be the name-value separator.
    TopicMeta.SetNameValueSeparator(u'\t');
    CreateEditors();
    CreateOptions();
    // The frame starts hidden.
    hide();
}

TframeTopicEdit::~TframeTopicEdit() = default;

void TframeTopicEdit::CreateEditors()
{
    pnlTopicEdit = new QWidget(this);
    pnlTopicEdit->setObjectName(QStringLiteral("pnlTopicEdit"));
    pnlTopicEdit->setAutoFillBackground(true);
    // The palette is copied and changed; automatic background filling lets the grey Window colour
    // show behind the controls.
    QPalette grey = pnlTopicEdit->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    pnlTopicEdit->setPalette(grey);
    auto* layout = new QVBoxLayout(pnlTopicEdit);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    HEADER = TopicControl(pnlTopicEdit, QStringLiteral("HEADER"), QStringLiteral("Heading1"));
    // The header gets a lighter grey background than the panel around it.
    HEADER->Style().Color = rv::RGBColor(0xC0, 0xC0, 0xC0);
    TEXT = TopicControl(pnlTopicEdit, QStringLiteral("TEXT"), QStringLiteral("Normal"));
    // Margins are given at 96 dpi and scaled to the screen, so 5 becomes about 10 pixels at 192
    // dpi.
    HEADER->SetMargins(QMargins(ScaleSizeToScreen(kLeftMargin), 0, 0, 0));
    TEXT->SetMargins(QMargins(ScaleSizeToScreen(kLeftMargin), ScaleSizeToScreen(kTextTopMargin), 0, 0));
    layout->addWidget(HEADER);
    // Stretch 1 gives the text control all extra height, while the header has no stretch.
    layout->addWidget(TEXT, 1);
}

void TframeTopicEdit::CreateOptions()
{
    pnlOptions = new QWidget(this);
    pnlOptions->setObjectName(QStringLiteral("pnlOptions"));
    auto* layout = new QVBoxLayout(pnlOptions);
    // Only a right margin of 20 is left around the options.
    layout->setContentsMargins(0, 0, 20, 0);
    // Both helpers append to the layout, so controls appear in the order of the calls below.
    const auto label = [this, layout](const QString& AText) {
        auto* caption = new QLabel(AText, pnlOptions);
        layout->addWidget(caption);
        return caption;
    };
    const auto edit = [this, layout](const QString& AName, bool AVisible) {
        auto* field = new QLineEdit(pnlOptions);
        field->setObjectName(AName);
        field->setVisible(AVisible);
        layout->addWidget(field);
        return field;
    };
    lbTitle = label(QStringLiteral("Title:"));
    edTopicTitle = edit(QStringLiteral("edTopicTitle"), true);
    // Class, template and status edits exist but stay hidden, and SetReadonly leaves them as they
    // are.
    edTopicClass = edit(QStringLiteral("edTopicClass"), false);
    edTopicTemplate = edit(QStringLiteral("edTopicTemplate"), false);
    edTopicStatus = edit(QStringLiteral("edTopicStatus"), false);
    lbDescription = label(QStringLiteral("Description"));
    edTopicDescription = edit(QStringLiteral("edTopicDescription"), true);
    lbKeywords = label(QStringLiteral("Keywords:"));
    meTopicKeywords = new QPlainTextEdit(pnlOptions);
    meTopicKeywords->setObjectName(QStringLiteral("meTopicKeywords"));
    meTopicKeywords->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The tab distance is 10 dialog units of a quarter character each, which is 2.5 average
    // character widths. For an average width of 8 pixels that is 20 pixels.
    meTopicKeywords->setTabStopDistance(QFontMetrics(meTopicKeywords->font()).averageCharWidth() *
                                        kKeywordTabStops / 4.0);
    layout->addWidget(meTopicKeywords, 1);
    lbAKeywords = label(QStringLiteral("A-Keywords:"));
    meTopicAKeywords = new QPlainTextEdit(pnlOptions);
    meTopicAKeywords->setObjectName(QStringLiteral("meTopicAKeywords"));
    meTopicAKeywords->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(meTopicAKeywords, 1);
    lbVariables = label(QStringLiteral("Variables:"));
    gridTopicVariables = new TQZEditTree(pnlOptions);
    gridTopicVariables->setObjectName(QStringLiteral("gridTopicVariables"));
    TVirtualTreeColumn* name = gridTopicVariables->Header().AddColumn();
    name->Text = QStringLiteral("Variable Name");
    name->Width = kNameColumnWidth;
    TVirtualTreeColumn* value = gridTopicVariables->Header().AddColumn();
    value->Text = QStringLiteral("Value");
    value->Width = kValueColumnWidth;
    // Variable names are fixed; only values can be edited in place.
    gridTopicVariables->EditHeader().EditColumn(0)->SetEditable(false);
    gridTopicVariables->EditHeader().EditColumn(1)->SetEditable(true);
    // The header is told about its new columns before the grid options are set and the grid is
    // finished with Loaded.
    gridTopicVariables->Header().Changed();
    gridTopicVariables->TreeOptions().PaintOptions |= toShowHorzGridLines | toShowVertGridLines;
    gridTopicVariables->TreeOptions().MiscOptions |= toEditable;
    gridTopicVariables->Loaded();
    layout->addWidget(gridTopicVariables, 1);
}

// Covers the two rich text controls, the title and description edits, both memos and the grid's
// read-only flag. The hidden edits are not changed. The stored flag is what Readonly returns to
// the copy commands.
void TframeTopicEdit::SetReadonly(bool Value)
{
    FReadOnly = Value;
    HEADER->SetReadOnly(Value);
    TEXT->SetReadOnly(Value);
    for (QLineEdit* edit : {edTopicTitle, edTopicDescription})
        edit->setReadOnly(Value);
    for (QPlainTextEdit* memo : {meTopicKeywords, meTopicAKeywords})
        memo->setReadOnly(Value);
    TVTMiscOptions& options = gridTopicVariables->TreeOptions().MiscOptions;
    options.setFlag(toReadOnly, Value);
}

// The list is filled from the header first, then from the text, and the caller owns it.
std::unique_ptr<TQZStringList> TframeTopicEdit::GetIDList(const QString& AID)
{
    auto list = std::make_unique<TQZStringList>();
    HEADER->Document().GetIDList(nullptr, AID, *list);
    TEXT->Document().GetIDList(nullptr, AID, *list);
    return list;
}

QString TframeTopicEdit::TopicVariables() const
{
    return gridTopicVariables->Data().Text();
}

void TframeTopicEdit::SetTopicVariables(const QString& AText)
{
    // A cell edit in progress is cancelled before the rows are replaced from the text, and the
    // nodes are then rebuilt from the new data.
    gridTopicVariables->CancelEditNode();
    gridTopicVariables->Data().SetText(AText);
    gridTopicVariables->UpdateNodes();
}
