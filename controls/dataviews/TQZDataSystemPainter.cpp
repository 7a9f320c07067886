/*
 * Item delegate of a data-system view: it paints each cell and manages the in-place editor. In
 * column 0, paint lays out tree lines, the expand button, the image and the text from the left,
 * while the mark text and additional images take room from the right. Other columns draw only an
 * image and text. Looks come from the connector's TreeDisplayStyle unless the connector paints by
 * default, and from the view's hidden-node and tree-line settings. Row heights come from
 * MeasureNode. Group header rows are skipped by paint and drawn by PaintGroupHeader. The editor
 * link lives on the view from createEditor until destroyEditor.
 */
#include "controls/dataviews/TQZDataSystemPainter.h"

#include "controls/data/QZDataInfo.h"
#include "controls/data/QZDataSystem.h"
#include "controls/dataviews/TQZCustomDataSystemTreeView.h"
#include "controls/dataviews/TQZDataInfoStringEditLink.h"
#include "controls/dataviews/TQZDataSystemPictures.h"
#include "gfx/NineSlice.h"
#include "gfx/ScreenDPI.h"
#include "gfx/SystemColors.h"
#include "gfx/TQZDataImageList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

namespace {

// Read-only entries of these kinds show grey: table-of-contents entries, and topic and
// baggage folders and files.
bool GreyWhenReadOnly(TQZDataInfoType AKind)
{
    // Relies on each of the two groups of kinds being consecutive in the enum.
    return (AKind >= ditTOCChapterInfo && AKind <= ditTOCIncludeInfo) ||
           (AKind >= ditTopicFilesFolderInfo && AKind <= ditBaggageFileInfo);
}

void ApplyStyles(QFont& AFont, const rv::TFontStyles& AInclude, const rv::TFontStyles& AExclude)
{
    // Exclusion is applied first, so a style named in both sets ends up switched on.
    const auto set = [&](rv::TFontStyle style, auto apply) {
        if (AExclude.Contains(style))
            apply(false);
        if (AInclude.Contains(style))
            apply(true);
    };
    set(rv::fsBold, [&](bool on) { AFont.setBold(on); });
    set(rv::fsItalic, [&](bool on) { AFont.setItalic(on); });
    set(rv::fsUnderline, [&](bool on) { AFont.setUnderline(on); });
    set(rv::fsStrikeOut, [&](bool on) { AFont.setStrikeOut(on); });
}

const TQZTreeDisplayRec* StyleOf(TQZDataNode* ANode)
{
    const TQZDataInfoConnector* connector = ANode ? ANode->Connector.get() : nullptr;
    // A null result means default painting: no per-node style applies.
    return connector && !connector->DefaultPaint() ? &connector->TreeDisplayStyle() : nullptr;
}

QFont MarkFont()
{
    QFont font(QStringLiteral("Arial Narrow"));
    SetFontPoints(font, 7);
    return font;
}

} // namespace

TQZDataSystemPainter::TQZDataSystemPainter(TQZCustomDataSystemTreeView& AView)
    : QStyledItemDelegate(&AView), FView(AView)
{}

bool TQZDataSystemPainter::HasPreview(TQZDataNode* ANode) const
{
    const TQZTreeDisplayRec* style = StyleOf(ANode);
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(ANode);
    return style && style->ContentPreview && dataInfo && !dataInfo->GetPreviewText().isEmpty();
}

bool TQZDataSystemPainter::HasReversedButton(TQZDataNode* ANode) const
{
    const TQZTreeDisplayRec* style = StyleOf(ANode);
    return style && style->ReverseButton;
}

QFont TQZDataSystemPainter::NodeFont(TQZDataNode* ANode) const
{
    QFont font = FView.font();
    // Underline is cleared from the view's font before any styling.
    font.setUnderline(false);
    // Group header rows are bold with the plain view font; their style is ignored.
    if (ANode && ANode->Connector && ANode->Connector->GroupHeaderNode()) {
        font.setBold(true);
        return font;
    }
    if (const TQZTreeDisplayRec* style = StyleOf(ANode)) {
        if (!style->FontName.isEmpty())
            font.setFamily(style->FontName);
        if (style->FontSize != 0)
            SetFontPoints(font, std::max(1.0, FontPoints(font) + style->FontSize));
        ApplyStyles(font, style->FontStylesInclude, style->FontStylesExclude);
    }
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(ANode);
    // The hidden-node font applies only when hidden nodes are shown and a font name is set.
    if (dataInfo && FView.ShowHiddenNodes() && !dataInfo->GetVisible() &&
        !FView.HiddenNodesFontName().isEmpty())
        font.setFamily(FView.HiddenNodesFontName());
    return font;
}

QColor TQZDataSystemPainter::NodeTextColor(TQZDataNode* ANode) const
{
    QColor color = FView.palette().color(QPalette::Text);
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(ANode);
    if (!dataInfo)
        return color;
    // The checks run in order and later ones win: style colour, then read-only grey, then the
    // hidden-node colour.
    if (const TQZTreeDisplayRec* style = StyleOf(ANode); style && style->FontColor != rv::clNone)
        color = gfx::qColorOf(style->FontColor);
    if (GreyWhenReadOnly(dataInfo->GetDataInfoType()) && !dataInfo->Permissions().Contains(pmWrite))
        color = QColor(0x80, 0x80, 0x80);
    if (FView.ShowHiddenNodes() && !dataInfo->GetVisible() && FView.HiddenNodesFontColor() != rv::clNone)
        color = gfx::qColorOf(FView.HiddenNodesFontColor());
    return color;
}

QFont TQZDataSystemPainter::PreviewFont(TQZDataNode* ANode) const
{
    QFont font = NodeFont(ANode);
    const TQZTreeDisplayRec* style = StyleOf(ANode);
    if (!style)
        return font;
    if (!style->ContentPreviewFontFace.isEmpty())
        font.setFamily(style->ContentPreviewFontFace);
    // Unlike FontSize in NodeFont, the preview size is absolute.
    if (style->ContentPreviewFontSize > 0)
        SetFontPoints(font, style->ContentPreviewFontSize);
    ApplyStyles(font, style->ContentPreviewFontStylesInclude, style->ContentPreviewFontStylesExclude);
    return font;
}

int TQZDataSystemPainter::MeasureNode(TQZDataNode* ANode) const
{
    const int height = FView.DefaultNodeHeight();
    // Group header rows are two pixels taller than the default.
    if (ANode && ANode->Connector && ANode->Connector->GroupHeaderNode())
        return height + 2;
    const TQZTreeDisplayRec* style = StyleOf(ANode);
    if (!style)
        return height;
    // A positive EntryHeight is taken as is; a negative one, or a preview, adds one line of the
    // preview font, e.g. 18 plus a 14-pixel line gives 32.
    if (style->EntryHeight >= 1)
        return style->EntryHeight;
    if (style->EntryHeight != 0 || HasPreview(ANode))
        return height + QFontMetrics(PreviewFont(ANode)).height();
    return height;
}

int TQZDataSystemPainter::ContentLeft(TQZDataNode* ANode, const QRect& ACell) const
{
    // The root level takes one more indent when the root is shown; level 2 with root shown and
    // indent 16 starts 48 pixels into the cell.
    const int levels = FView.NodeLevel(ANode) + (FView.ShowRoot() ? 1 : 0);
    return ACell.left() + levels * FView.Indent();
}

bool TQZDataSystemPainter::ButtonHit(TQZDataNode* ANode, const QPoint& APos, const QRect& ARow) const
{
    const int indent = FView.Indent();
    const int right = FView.viewport()->width();
    // A group header's button zone is the last indent width at the right edge of the viewport.
    if (ANode->Connector && ANode->Connector->GroupHeaderNode())
        return APos.x() >= right - indent;
    if (HasReversedButton(ANode))
        return APos.x() >= right - (indent / 2 + DataSystemPictures().BarButtons.Height());
    const bool hasChildren = ANode->ChildrenInitialized ? !ANode->Children.empty() : ANode->HasChildren;
    const TQZTreeDisplayRec* style = StyleOf(ANode);
    // Same conditions under which PaintButton draws no tree button.
    if (!hasChildren || (style && style->HideButton) ||
        (!FView.ShowRoot() && ANode->Parent == FView.RootNode()))
        return false;
    // Passing the negative horizontal offset turns content coordinates into viewport x; the button
    // is the indent-wide band just left of the content.
    const int left = ContentLeft(ANode, QRect(-FView.horizontalOffset(), ARow.top(), 0, 0));
    return APos.x() >= left - indent && APos.x() < left;
}

int TQZDataSystemPainter::NodeImage(TQZDataNode* ANode, int AColumn, const TCustomImageList*& AList) const
{
    // The list is set even when no image is found, so callers always get one back.
    AList = &DataImages();
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(ANode);
    if (!dataInfo)
        return -1;
    // Other columns take their image only from the data info, ignoring style and selection.
    if (AColumn > 0)
        return dataInfo->GetListColumnImages(AColumn);
    const bool selected = FView.IsSelected(ANode);
    const TQZTreeDisplayRec* style = StyleOf(ANode);
    if (style && style->ImageList)
        AList = style->ImageList;
    // A style image index beats every image the data info offers.
    if (style && style->ImageIndex >= 0)
        return style->ImageIndex;
    const bool hasChildren = ANode->ChildrenInitialized ? !ANode->Children.empty() : ANode->HasChildren;
    // −1 from the data info means no special image.
    const int special = dataInfo->GetSpecialImageIndex(hasChildren, selected, FView.IsExpandedNode(ANode));
    if (special != -1)
        return special;
    return selected ? dataInfo->GetSelectedIndex() : dataInfo->GetImageIndex();
}

void TQZDataSystemPainter::PaintTreeLines(QPainter& APainter, TQZDataNode* ANode, const QRect& ACell) const
{
    const int indent = FView.Indent();
    // Draws each line by filling its bounding rectangle with the view's dotted brush.
    const auto dotted = [&](int x1, int y1, int x2, int y2) {
        APainter.fillRect(
            QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
            FView.LineDottedBrush());
    };
    const int middle = ACell.top() + ACell.height() / 2;
    const int left = ContentLeft(ANode, ACell);
    const bool rootLevel = ANode->Parent == FView.RootNode();
    if (!rootLevel || FView.ShowRoot()) {
        const int x = left - indent / 2;
        dotted(x, middle, left - 2, middle);
        // The vertical line starts at mid-row for the first root-level row and stops at mid-row
        // for a last sibling.
        dotted(x, rootLevel && !ANode->PreviousSibling() ? middle : ACell.top(), x,
               ANode->NextSibling() ? ACell.bottom() : middle);
    }
    // Each ancestor that has a next sibling gets a pass-through line in its own indent column.
    for (TQZDataNode* ancestor = ANode->Parent; ancestor && ancestor != FView.RootNode();
         ancestor = ancestor->Parent) {
        if (!ancestor->NextSibling())
            continue;
        const int x = ContentLeft(ancestor, ACell) - indent / 2;
        // Lines at or left of the cell's left edge are skipped.
        if (x > ACell.left())
            dotted(x, ACell.top(), x, ACell.bottom());
    }
}

void TQZDataSystemPainter::PaintButton(QPainter& APainter, TQZDataNode* ANode, const QRect& ACell) const
{
    const bool hasChildren = ANode->ChildrenInitialized ? !ANode->Children.empty() : ANode->HasChildren;
    const TQZTreeDisplayRec* style = StyleOf(ANode);
    const bool expanded = FView.IsExpandedNode(ANode);
    const TQZDataSystemPictures& pictures = DataSystemPictures();
    // A reversed button is drawn at the right edge even for nodes without children, using cell 1
    // when expanded and cell 5 otherwise.
    if (style && style->ReverseButton) {
        const TQZGDIPPicture& buttons = pictures.BarButtons;
        const int size = buttons.Height();
        const int right = FView.viewport()->width() - ScaleToScreenDPI(4);
        buttons.DrawPart(APainter, right - size, ACell.top() + (ACell.height() - size) / 2,
                         TQZDataSystemPictures::Cell(buttons, expanded ? 1 : 5));
        return;
    }
    if (!hasChildren || (style && style->HideButton) ||
        (!FView.ShowRoot() && ANode->Parent == FView.RootNode()))
        return;
    const int left = ContentLeft(ANode, ACell) - FView.Indent();
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(ANode);
    // Data infos without IncrementIndent use the tree button strip; the others use the expand and
    // collapse glyphs.
    if (dataInfo && !dataInfo->IncrementIndent()) {
        const TQZGDIPPicture& buttons = pictures.TreeButtons;
        const int size = buttons.Height();
        buttons.DrawPart(APainter, left + (FView.Indent() - size) / 2,
                         ACell.top() + (ACell.height() - size) / 2,
                         TQZDataSystemPictures::Cell(buttons, expanded ? 0 : 1));
        return;
    }
    const QImage& glyph = expanded ? pictures.CollapseGlyph : pictures.ExpandGlyph;
    APainter.drawImage(left + (FView.Indent() - glyph.width()) / 2,
                       ACell.top() + (ACell.height() - glyph.height()) / 2, glyph);
}

int TQZDataSystemPainter::PaintImage(QPainter& APainter, TQZDataNode* ANode, int AColumn, const QRect& ACell,
                                     int ALeft) const
{
    const TCustomImageList* list = nullptr;
    const int image = NodeImage(ANode, AColumn, list);
    // Style only applies in column 0.
    const TQZTreeDisplayRec* style = AColumn <= 0 ? StyleOf(ANode) : nullptr;
    const bool hideImage = style && style->HideImage;
    // A style glyph replaces the image completely, and no overlays are drawn.
    if (style && !style->Glyph.isNull()) {
        const QImage& glyph = style->Glyph;
        // A negative y offset centres the glyph vertically.
        const int y = style->GlyphOffset.y() < 0 ? ACell.top() + (ACell.height() - glyph.height()) / 2
                                                 : ACell.top() + style->GlyphOffset.y();
        APainter.drawImage(ALeft + std::max(style->GlyphOffset.x(), 0), std::max(y, ACell.top()), glyph);
        return ALeft + glyph.width() + ScaleToScreenDPI(4);
    }
    // Without an image, column 0 still leaves a 2-pixel gap before the text.
    if (image < 0 || hideImage)
        return AColumn <= 0 ? ALeft + ScaleToScreenDPI(2) : ALeft;
    const int size = list->Height();
    int y = ACell.top() + (ACell.height() - size) / 2;
    if (style && style->GlyphAlignment == taAlignTop)
        y = ACell.top() + 1;
    else if (style && style->GlyphAlignment == taAlignBottom)
        y = ACell.bottom() - size;
    const int x = ALeft + ScaleToScreenDPI(2);
    list->Draw(APainter, x, y, image);
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(ANode);
    if (AColumn <= 0 && dataInfo) {
        // The two overlays sit 4 pixels left and right of the image, 2 pixels lower.
        if (const int overlay2 = dataInfo->GetOverlayIndex2(); overlay2 >= 0)
            DataImages().Draw(APainter, x - 4, y + 2, overlay2);
        if (const int overlay = dataInfo->GetOverlayIndex(); overlay >= 0)
            DataImages().Draw(APainter, x + 4, y + 2, overlay);
    }
    // The returned x is where the text begins.
    return x + list->Width() + ScaleToScreenDPI(4);
}

int TQZDataSystemPainter::PaintMarkText(QPainter& APainter, TQZDataNode* ANode, const QRect& ACell,
                                        bool ASelected) const
{
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(ANode);
    const QString mark =
        dataInfo && FView.TreeDisplayMode() == tdmTreeView ? dataInfo->GetMarkText() : QString();
    // Without mark text, a reversed button keeps one indent free at the right.
    if (mark.isEmpty())
        return HasReversedButton(ANode) ? ACell.right() - FView.Indent() : ACell.right();
    const QFont font = MarkFont();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(mark);
    const int height = metrics.height();
    // Example: a 30-pixel mark in a cell whose right is 200 gets a 38-wide rectangle starting at
    // 158.
    const QRect markRect(ACell.right() - 4 - (textWidth + 8), ACell.top() + (ACell.height() - height) / 2,
                         textWidth + 8, height);
    if (FView.DoDrawMarkTextButton()) {
        const TQZGDIPPicture& button = DataSystemPictures().MarkButton;
        if (ASelected) {
            // A selected row stretches the inner part of the button picture by nine-slicing;
            // otherwise the whole picture is drawn.
            const QRect source(0, 3, button.Width() - 2, button.Height() - 6);
            DrawGDIPPictureSliced(APainter,
                                  QRect(QPoint(markRect.left() + 6, ACell.top() + 3),
                                        QPoint(markRect.right() + 1, ACell.bottom() - 2)),
                                  button.Image(), source, QMargins(3, 9, 3, 2));
        } else {
            DrawGDIPPicture(APainter,
                            QRect(QPoint(markRect.left() + 6, ACell.top() + 1),
                                  QPoint(markRect.right() + 3, ACell.bottom())),
                            &button);
        }
    }
    APainter.save();
    APainter.setFont(font);
    APainter.setPen(QColor(0x60, 0x60, 0x60));
    APainter.drawText(markRect, Qt::AlignRight | Qt::AlignVCenter, mark);
    APainter.restore();
    // Text must end here; for the example above, 200 − 34 − 8 = 158, the mark rectangle's left.
    return ACell.right() - (textWidth + 4) - 8;
}

void TQZDataSystemPainter::PaintText(QPainter& APainter, TQZDataNode* ANode, int AColumn,
                                     QRect ATextRect) const
{
    const QString text = FView.NodeText(ANode, AColumn);
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(ANode);
    const QFont font = NodeFont(ANode);
    const QFontMetrics metrics(font);
    const TQZTreeDisplayRec* style = StyleOf(ANode);
    const bool preview = AColumn <= 0 && HasPreview(ANode);
    QRect mainRect = ATextRect;
    if (preview) {
        const QFontMetrics previewMetrics(PreviewFont(ANode));
        // Example: a 32-pixel rectangle, a 15-pixel main line and a 14-pixel preview line leave 5
        // free, so the main line starts 2 pixels down.
        const int mainHeight = metrics.boundingRect(QStringLiteral("yY")).height();
        const int free = ATextRect.height() + 2 - mainHeight - previewMetrics.height();
        mainRect = QRect(ATextRect.left(), ATextRect.top() + free / 2, ATextRect.width(), mainHeight);
    }
    const QString shown = metrics.elidedText(text, Qt::ElideRight, mainRect.width());
    APainter.save();
    APainter.setFont(font);
    if (style && style->FontBackgroundColor != rv::clNone && AColumn <= 0) {
        QRect back = metrics.boundingRect(mainRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        APainter.fillRect(back.adjusted(-1, 0, 1, 0), gfx::qColorOf(style->FontBackgroundColor));
    }
    APainter.setPen(NodeTextColor(ANode));
    APainter.drawText(mainRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (preview && dataInfo) {
        const QFont previewFont = PreviewFont(ANode);
        APainter.setFont(previewFont);
        // style is not null here, since HasPreview requires it.
        if (style->ContentPreviewFontColor != rv::clNone)
            APainter.setPen(gfx::qColorOf(style->ContentPreviewFontColor));
        // The preview's left edge comes from MainTextIndent, which paint stores while drawing
        // column 0.
        const QRect previewRect(FView.MainTextIndent() + ScaleToScreenDPI(10), mainRect.bottom() + 1,
                                ATextRect.right() - FView.MainTextIndent(),
                                QFontMetrics(previewFont).height());
        APainter.drawText(previewRect, Qt::AlignLeft | Qt::AlignTop,
                          QFontMetrics(previewFont)
                              .elidedText(dataInfo->GetPreviewText(), Qt::ElideRight, previewRect.width()));
    }
    APainter.restore();
    if (AColumn > 0 || !dataInfo)
        return;
    const TQZIntegerArray images = dataInfo->GetAdditionalImages();
    const int imageWidth = DataImages().Width();
    // Additional images follow the drawn text, starting no further right than the text rectangle's
    // right edge.
    int x = std::min(mainRect.left() + metrics.horizontalAdvance(shown), mainRect.right()) + 4;
    for (const int image : images) {
        DataImages().Draw(APainter, x, ATextRect.top() + (ATextRect.height() - DataImages().Height()) / 2,
                          image);
        x += imageWidth + 4;
    }
}

void TQZDataSystemPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    TQZDataNode* node = FView.NodeOfIndex(index);
    // Group header rows are not drawn by the delegate.
    if (!node || !node->Connector || node->Connector->GroupHeaderNode())
        return;
    const QRect cell = option.rect;
    const int column = index.column();
    painter->save();
    // Clipping keeps wide images and text inside the cell.
    painter->setClipRect(cell);
    int left = cell.left() + ScaleToScreenDPI(2);
    int right = cell.right() - ScaleToScreenDPI(2);
    if (column == 0) {
        if (FView.ShowTreeLines())
            PaintTreeLines(*painter, node, cell);
        PaintButton(*painter, node, cell);
        left = PaintImage(*painter, node, 0, cell, ContentLeft(node, cell));
        // Stored on the view so the preview line can start where the text does.
        FView.SetMainTextIndent(left);
        right = PaintMarkText(*painter, node, cell, FView.IsSelected(node));
        const TQZIntegerArray extra = FView.DataInfoOfNode(node)
                                          ? FView.DataInfoOfNode(node)->GetAdditionalImages()
                                          : TQZIntegerArray();
        // Room for the additional images is kept, so the text is elided before them.
        right -= int(extra.size()) * (DataImages().Width() + 4);
    } else {
        left = PaintImage(*painter, node, column, cell, cell.left());
    }
    PaintText(*painter, node, column,
              QRect(QPoint(left, cell.top()), QPoint(std::max(left, right), cell.bottom())));
    painter->restore();
}

QSize TQZDataSystemPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TQZDataNode* node = FView.NodeOfIndex(index);
    const int textWidth =
        QFontMetrics(NodeFont(node)).horizontalAdvance(FView.NodeText(node, index.column()));
    const int imageWidth = DataImages().Width() + ScaleToScreenDPI(8);
    // Only column 0 includes the indent, measured from a zero origin.
    const int left = index.column() == 0 ? ContentLeft(node, QRect(0, 0, 0, 0)) : 0;
    Q_UNUSED(option);
    return QSize(left + imageWidth + textWidth, FView.NodeHeight(node));
}

QWidget* TQZDataSystemPainter::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(FView.NodeOfIndex(index));
    if (!dataInfo || !dataInfo->GetListColumnCanEdit(index.column()))
        return nullptr;
    // The link is kept on the view so the later editor calls reach it; creating a new editor
    // replaces the previous link.
    FView.FEditorLink = std::make_shared<TQZDataInfoStringEditLink>();
    return FView.FEditorLink->CreateEditor(parent);
}

void TQZDataSystemPainter::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Without a link, nothing is written into the editor.
    if (FView.FEditorLink)
        FView.FEditorLink->SetEditorText(editor, FView.NodeText(FView.NodeOfIndex(index), index.column()));
}

void TQZDataSystemPainter::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    TQZDataInfo* dataInfo = FView.DataInfoOfNode(FView.NodeOfIndex(index));
    if (FView.FEditorLink && dataInfo)
        dataInfo->SetColumnValue(FView.FEditorLink->EditorText(editor), index.column());
}

void TQZDataSystemPainter::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    QRect rect = option.rect;
    if (index.column() == 0) {
        TQZDataNode* node = FView.NodeOfIndex(index);
        // In column 0 the editor starts past the image, leaving the indent and icon visible.
        rect.setLeft(ContentLeft(node, option.rect) + DataImages().Width() + ScaleToScreenDPI(6));
    }
    editor->setGeometry(rect);
}

void TQZDataSystemPainter::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::destroyEditor(editor, index);
    // Dropping the link ends the edit session begun in createEditor.
    FView.FEditorLink.reset();
}

void TQZDataSystemPainter::PaintGroupHeader(QPainter& APainter, TQZDataNode* ANode, const QRect& ARow) const
{
    const TQZDataInfoConnector& connector = *ANode->Connector;
    // Before the children are made, the count comes from the view's group at the node's Index, so
    // row order must match group order.
    const int count = ANode->ChildrenInitialized
                          ? int(ANode->Children.size())
                          : int(FView.Groups()[std::size_t(ANode->Index)].Items.size());
    const QString text = QStringLiteral("%1  (%2)").arg(connector.GroupDisplay()).arg(count);
    const int m = ScaleToScreenDPI(8);
    const int right = FView.viewport()->width();
    QFont font = FView.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    APainter.save();
    APainter.setFont(font);
    APainter.setPen(FView.palette().color(QPalette::Text));
    APainter.drawText(QRect(m, ARow.top(), right - 2 * m, ARow.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      text);
    const int middle = ARow.top() + ARow.height() / 2;
    const int lineLeft = textWidth + 2 * m;
    const int lineRight = right - m - 18;
    if (lineRight > lineLeft)
        APainter.fillRect(QRect(lineLeft, middle - 1, lineRight - lineLeft, 2), gfx::qColorOf(15523285));
    const TQZGDIPPicture& buttons = DataSystemPictures().BarButtons;
    const int size = buttons.Height();
    // Cell 0 of the strip shows when expanded and cell 3 when collapsed.
    buttons.DrawPart(APainter, right - (m + size + 18) / 2, ARow.top() + (ARow.height() - size) / 2,
                     TQZDataSystemPictures::Cell(buttons, FView.IsExpandedNode(ANode) ? 0 : 3));
    APainter.restore();
}
