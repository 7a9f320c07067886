/*
 * Builds fixed sample topic documents in memory and saves each to a file for the "sample" command.
 * Each builder appends paragraphs to a document's rich-text data. TSampleBuilder writes a label
 * paragraph and puts a TQZLink object in that same paragraph. Sample finds the builder by name in
 * the Samples table and runs it on a new TQZTopicDocument. It then refreshes the display of every
 * link and saves the document to the output path.
 */
#include "tools/topicdrv/Command.h"

#include "gfx/TBitmapGraphic.h"
#include "richtext/model/QZPackedTag.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "richtext/model/RVUnits.h"
#include "topic/QZLink.h"
#include "topic/QZRVMathItem.h"
#include "topic/QZTopicDocument.h"

#include <QImage>

namespace {

// The tiny picture the object with its own picture carries.
QByteArray SamplePNG()
{
    // A 4 by 3 RGB32 image in one colour, encoded with ImageToPNG; the "carried along" picture
    // loads these bytes, so that object needs no picture file.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    return ImageToPNG(image);
}

class TSampleBuilder
{
public:
    // Only a reference is kept, so the builder must not outlive the data it appends to.
    explicit TSampleBuilder(rv::TCustomRVData& data) : FData(data) {}

    // A new paragraph: a label, then the object in the same paragraph.
    TQZLink& Object(const QString& label, TQZObjectType kind, TQZObjectDisplay look, const QString& text,
                    const QStringList& data)
    {
        // Style 0 and paragraph style 0 begin a new paragraph holding only the label; the object
        // then joins it.
        FData.AddNL(label, 0, 0);
        auto object = std::make_unique<TQZLink>(&FData, 0, text);
        // rvioSameAsPrev keeps the object in the label's paragraph instead of starting another
        // one.
        object->ItemOptions.Include(rv::rvioSameAsPrev);
        object->SetObjectType(kind);
        object->SetObjectDisplay(look);
        // Data lines are joined with CRLF: {"T=topic-two", "A=details"} becomes
        // "T=topic-two\r\nA=details", and an empty list gives an empty text.
        object->Data.SetText(data.join(QStringLiteral("\r\n")));
        // The reference is taken before the move empties the unique_ptr; the object itself stays
        // where it is, owned by FData, so callers can keep setting properties on it.
        TQZLink& added = *object;
        FData.AddItem(std::move(object));
        return added;
    }

private:
    rv::TCustomRVData& FData;
};

// Adds two hotspots on a picture whose reference size is 640 by 480. The first uses the default
// type and style, a title with a tab in it, and two data lines set as one CRLF text. The second is
// an internet link drawn as an ellipse, with its data given as a single added line and Top left
// unset.
void AddHotspots(TQZLink& picture)
{
    picture.PictureRefWidth = 640;
    picture.PictureRefHeight = 480;
    TQZRVHotspot* topic = picture.AddHotspot();
    topic->Left = 150;
    topic->Top = 300;
    topic->Width = 450;
    topic->Height = 600;
    topic->Title = QStringLiteral("Open\tthe topic");
    topic->Data.SetText(QStringLiteral("T=topic-two\r\nA=details"));
    TQZRVHotspot* web = picture.AddHotspot();
    web->HotspotType = htInternetLink;
    web->HotspotStyle = hsEllipse;
    web->Left = 1500;
    web->Width = 300;
    web->Height = 300;
    web->Data.Add(QStringLiteral("T=https://example.org/"));
}

// Writes a heading, then one labelled object for each object kind, a text item tagged as a
// hyperlink, and a table with a link in one cell.
void BuildSample(rv::TCustomRVData& data)
{
    TSampleBuilder sample(data);
    data.AddNL(QStringLiteral("Objects of every kind"), 0, 0);

    // The topic link alone also gets an ID, a title and an HTML class; the other links carry only
    // their data lines.
    TQZLink& topicLink =
        sample.Object(QStringLiteral("Topic link "), otTopicLink, odText, QStringLiteral("Topic two"),
                      {QStringLiteral("T=topic-two"), QStringLiteral("A=details")});
    topicLink.SetID(QStringLiteral("link-topic"));
    topicLink.SetTitle(QStringLiteral("To topic two"));
    topicLink.SetHtmlClass(QStringLiteral("internal"));
    sample.Object(QStringLiteral("Internet link "), otInternetLink, odButton, QStringLiteral("Web site"),
                  {QStringLiteral("T=https://example.org/"), QStringLiteral("W=_blank")});
    // SetPictureFile is chained onto the returned reference; the file name has a space in it.
    sample
        .Object(QStringLiteral("File link "), otFileLink, odPicture, QString(),
                {QStringLiteral("T=files/manual.pdf")})
        .SetPictureFile(QStringLiteral("PIC"), QStringLiteral("pictures/pdf icon.png"));
    sample.Object(QStringLiteral("Figure link "), otFigureLink, odText, QStringLiteral("Figure 1"),
                  {QStringLiteral("T=figure-1")});
    sample.Object(QStringLiteral("Script "), otHTMLScript, odText, QStringLiteral("Run"),
                  {QStringLiteral("T=javascript:print()")});
    sample.Object(QStringLiteral("Macro "), otWinhelpMacro, odText, QStringLiteral("Macro"),
                  {QStringLiteral("T=Contents()")});

    // The main picture sets the most properties of all the objects, so one object exercises zoom,
    // padding, a fixed width, the border settings, the caption and the hotspots together.
    TQZLink& picture =
        sample.Object(QStringLiteral("Picture "), otPicture, odPicture, QStringLiteral("Main window"),
                      {QStringLiteral("MUSTEXPORT_ON_NEWLINE=1")});
    // "PIC" and "*DEFAULT" name the same file, which has non-ASCII letters in its name.
    picture.SetPictureFile(QStringLiteral("PIC"), QStringLiteral("pictures/Hauptfenster-\u00fcbersicht.png"));
    picture.SetPictureFile(QStringLiteral("*DEFAULT"),
                           QStringLiteral("pictures/Hauptfenster-\u00fcbersicht.png"));
    // A title with an accented letter and a symbol outside Latin-1.
    picture.SetTitle(QStringLiteral("Fen\u00eatre \u2713"));
    picture.SetPadding(QMargins(1, 2, 3, 4));
    picture.PictureZoom = 75;
    picture.ImageStyleClass = QStringLiteral("Framed");
    picture.ImageFixedWidth = 320;
    picture.ImageBorderStyle = ibsDashed;
    picture.ImageBorderWidth = 30;
    picture.ImageBorderSpacing = 15;
    picture.ImageBorderRadius = 45;
    // The colour is given as one integer, 0x336699.
    picture.ImageBorderColor = 0x336699;
    picture.ImageCaptionAlign = taRightJustify;
    picture.ImageCaptionInlineText = QStringLiteral("Inline caption");
    AddHotspots(picture);

    // A video with a preview picture and a flexible width of 50.
    TQZLink& video = sample.Object(QStringLiteral("Video "), otVideo, odCustomDraw, QString(),
                                   {QStringLiteral("MOVIE=videos/intro.mp4"), QStringLiteral("WIDTH=640"),
                                    QStringLiteral("HEIGHT=360"), QStringLiteral("PLAYBUTTON=1")});
    video.SetPictureFile(QStringLiteral("PREVIEW"), QStringLiteral("videos/intro.jpg"));
    video.FlexWidth = 50;
    sample.Object(QStringLiteral("Variable "), otVariable, odCustomDraw, QStringLiteral("<%PRODUCT%>"),
                  {QStringLiteral("NAME=PRODUCT")});
    // The anchor's data and its ID hold the same non-ASCII name.
    sample
        .Object(QStringLiteral("Anchor "), otAnchor, odCustomDraw, QString(),
                {QStringLiteral("A=\u00dcberblick-\u03a9")})
        .SetID(QStringLiteral("\u00dcberblick-\u03a9"));
    sample.Object(QStringLiteral("Condition "), otIfdef, odCustomDraw, QString(),
                  {QStringLiteral("IFDEF"), QStringLiteral("PRINT")});
    sample.Object(
        QStringLiteral("HTML code "), otHtmlCode, odCustomDraw, QString(),
        {QStringLiteral("<div class=\"note\">"), QStringLiteral("  <b>Note</b>"), QStringLiteral("</div>")});
    sample.Object(QStringLiteral("Inline HTML "), otHtmlCodeInline, odCustomDraw, QString(),
                  {QStringLiteral("<i>x</i>")});
    // An empty data list, so the comment's data text stays empty.
    sample.Object(QStringLiteral("Comment "), otComment, odCustomDraw, QStringLiteral("Check the wording"),
                  {});
    TQZLink& snippet =
        sample.Object(QStringLiteral("Embedded topic "), otEmbeddedTopic, odCustomDraw, QString(),
                      {QStringLiteral("T=snippet-one"), QStringLiteral("INLINE=1")});
    // Sets both extra fields of the embedded topic, one an integer and one a double.
    snippet.DataExt = 3;
    snippet.DataExtD = 1.25;
    sample.Object(QStringLiteral("Page reference "), otPageReferrer, odCustomDraw, QString(),
                  {QStringLiteral("T=topic-two")});
    // A toggle with one picture for each state; the two file names differ in letter case, and
    // "*DEFAULT" repeats the collapsed picture.
    TQZLink& toggle =
        sample.Object(QStringLiteral("Toggle "), otToggle, odPicture, QString(),
                      {QStringLiteral("CAPTION_COLLAPSED=More"), QStringLiteral("CAPTION_EXPANDED=Less")});
    toggle.SetPictureFile(QStringLiteral("PIC_COLLAPSED"), QStringLiteral("pictures/small.png"));
    toggle.SetPictureFile(QStringLiteral("PIC_EXPANDED"), QStringLiteral("pictures/LARGE.png"));
    toggle.SetPictureFile(QStringLiteral("*DEFAULT"), QStringLiteral("pictures/small.png"));
    sample.Object(
        QStringLiteral("QR code "), otBarcode, odCustomDraw, QString(),
        {QStringLiteral("CODE=https://example.org/"), QStringLiteral("SIZE=4"), QStringLiteral("MARGIN=10")});
    sample.Object(QStringLiteral("Vector text "), otSVGPath, odCustomDraw, QStringLiteral("Path"),
                  {QStringLiteral("STROKE=1")});
    sample.Object(QStringLiteral("OLE object "), otOLE, odCustomDraw, QString(), {});
    sample.Object(
        QStringLiteral("Link list "), otLinklist, odCustomDraw, QString(),
        {QStringLiteral("TYPE=keyword"), QStringLiteral("VALUE=install"), QStringLiteral("INLINE=0")});
    sample.Object(QStringLiteral("Figure label "), otFigureLabel, odText, QStringLiteral("Figure 1"),
                  {QStringLiteral("type=figure")});
    sample.Object(QStringLiteral("Command "), otCommand, odCustomDraw, QString(),
                  {QStringLiteral("NAME=pagebreak")});
    sample.Object(QStringLiteral("Print command "), otPrintCommand, odCustomDraw, QString(),
                  {QStringLiteral("Orientation=270")});
    // An equation link that also gets spacing, a border of width 1 in colour 0x0000FF, and outer
    // horizontal spacing.
    TQZLink& equation = sample.Object(QStringLiteral("Equation "), otMathObject, odCustomDraw, QString(),
                                      {QStringLiteral("Expression=x^2+1"), QStringLiteral("FontSize=24"),
                                       QStringLiteral("DisplayInline=1")});
    equation.Spacing = 2;
    equation.BorderWidth = 1;
    equation.BorderColor = 0x0000FF;
    equation.OuterHSpacing = 3;

    // Here the picture bytes go with the object: SavePicture is set, the "PREVIEW" entry gets an
    // empty file name, and the current picture is loaded from SamplePNG.
    TQZLink& stored =
        sample.Object(QStringLiteral("Picture carried along "), otPicture, odPicture, QString(), {});
    stored.SavePicture = true;
    stored.SetPictureFile(QStringLiteral("PREVIEW"), QString());
    stored.CurrentPicture()->LoadBitmapFromData(SamplePNG());

    // A plain text item becomes a link only through its packed tag. Each SetPackedTagValue call
    // returns the new tag, so DATA, ID and TYPE are added one after another, starting from an
    // empty tag.
    data.AddNL(QStringLiteral("A text hyperlink: "), 0, 0);
    auto hyperlink = std::make_unique<rv::TRVTextItemInfo>(0, QStringLiteral("example.org"));
    hyperlink->ItemOptions.Include(rv::rvioSameAsPrev);
    hyperlink->Tag = SetPackedTagValue(QString(), QStringLiteral("DATA"),
                                       QStringLiteral("W=_blank\r\nT=https://example.org/"));
    hyperlink->Tag = SetPackedTagValue(hyperlink->Tag, QStringLiteral("ID"), QStringLiteral("web"));
    hyperlink->Tag = SetPackedTagValue(hyperlink->Tag, QStringLiteral("TYPE"), QStringLiteral("1"));
    data.AddItem(std::move(hyperlink));

    // One row and two columns; only cell (0,1) is filled. Its text is set raw as item 0, and then
    // a link is added to that cell's own data in the same paragraph.
    auto table = std::make_unique<rv::TRVTableItemInfo>(1, 2, &data);
    rv::TRVTableCellData& cell = *table->Cells(0, 1);
    cell.SetItemTextRaw(0, QStringLiteral("In a cell "));
    auto inCell = std::make_unique<TQZLink>(&cell, 0, QStringLiteral("Cell link"));
    inCell->ItemOptions.Include(rv::rvioSameAsPrev);
    inCell->SetID(QStringLiteral("cell-link"));
    inCell->Data.Add(QStringLiteral("T=topic-three"));
    cell.AddItem(std::move(inCell));
    data.AddItem(std::move(table));
}

// One object of each measuring rule the layout checks look at, a flexible picture and a
// table that name style classes, in named text and paragraph styles.
void BuildLayoutCases(rv::TCustomRVData& data)
{
    // Names style 0 "Normal" and adds "Heading1" text and paragraph styles, the text one 16 points
    // and bold. The heading paragraph then uses index 1 for both, which are the added entries when
    // each collection held only style 0 before.
    rv::TRVStyle& style = *data.GetRVStyle();
    style.TextStyles()[0].StyleName = QStringLiteral("Normal");
    style.ParaStyles()[0].StyleName = QStringLiteral("Normal");
    rv::TFontInfo& heading = style.TextStyles().Add();
    heading.StyleName = QStringLiteral("Heading1");
    heading.Size = 16;
    heading.Style.Include(rv::fsBold);
    style.ParaStyles().Add().StyleName = QStringLiteral("Heading1");
    data.AddNL(QStringLiteral("Layout cases"), 1, 1);

    TSampleBuilder sample(data);
    // The first two pictures both use zoom 50; the second also names a class and sets a fixed
    // width of 400. This lets each measuring rule be seen on its own.
    TQZLink& half = sample.Object(QStringLiteral("Picture at zoom 50 "), otPicture, odPicture, QString(), {});
    half.SetPictureFile(QStringLiteral("PIC"), QStringLiteral("wide.png"));
    half.PictureZoom = 50;
    TQZLink& fixed = sample.Object(QStringLiteral("Picture 400 wide "), otPicture, odPicture, QString(), {});
    fixed.SetPictureFile(QStringLiteral("PIC"), QStringLiteral("wide.png"));
    fixed.PictureZoom = 50;
    fixed.ImageStyleClass = QStringLiteral("Fixed");
    fixed.ImageFixedWidth = 400;
    TQZLink& flexible =
        sample.Object(QStringLiteral("Flexible picture "), otPicture, odPicture, QString(), {});
    flexible.SetPictureFile(QStringLiteral("PIC"), QStringLiteral("wide.png"));
    flexible.ImageStyleClass = QStringLiteral("Wide");
    // Two buttons that differ only in their text: one has none and one has "Open".
    sample.Object(QStringLiteral("Button "), otTopicLink, odButton, QString(), {QStringLiteral("T=intro")});
    sample.Object(QStringLiteral("Button with text "), otTopicLink, odButton, QStringLiteral("Open"),
                  {QStringLiteral("T=intro")});
    sample.Object(QStringLiteral("Video "), otVideo, odCustomDraw, QString(),
                  {QStringLiteral("MOVIE=intro.mp4")});
    sample.Object(QStringLiteral("QR code "), otBarcode, odCustomDraw, QString(),
                  {QStringLiteral("CODE=https://example.org/")});
    // An expression whose brace is never closed.
    sample.Object(QStringLiteral("Equation "), otMathObject, odCustomDraw, QString(),
                  {QStringLiteral("Expression=\\frac{")});

    // The table's only setting is the "Grid" class, written into its packed tag under STYLECLASS.
    auto table = std::make_unique<rv::TRVTableItemInfo>(1, 1, &data);
    table->Tag = SetPackedTagValue(QString(), QStringLiteral("STYLECLASS"), QStringLiteral("Grid"));
    table->Cells(0, 0)->SetItemTextRaw(0, QStringLiteral("In a table"));
    data.AddItem(std::move(table));
}

// Equation items: inline, display, framed in a colour, hidden, and one that does not parse.
void BuildMathItems(rv::TCustomRVData& data)
{
    data.AddNL(QStringLiteral("Equation items"), 0, 0);
    // Adds a label paragraph and a math item joined to it, and returns the item so each case can
    // set more properties; the reference stays valid because ownership passes to data.
    auto add = [&data](const QString& label, const QString& formula) -> TRVMathItemInfo& {
        data.AddNL(label, 0, 0);
        auto item = std::make_unique<TRVMathItemInfo>(&data);
        item->ItemOptions.Include(rv::rvioSameAsPrev);
        item->SetText(formula);
        TRVMathItemInfo& added = *item;
        data.AddItem(std::move(item));
        return added;
    };
    // The inline case is marked only through its extra integer property; the display case sets
    // nothing extra.
    add(QStringLiteral("Inline "), QStringLiteral("x^2+y_1")).SetExtraIntProperty(rvepMathDisplayInline, 1);
    add(QStringLiteral("Display "), QStringLiteral("\\sum_{i=1}^{n} \\frac{1}{i}"));
    TRVMathItemInfo& framed = add(QStringLiteral("Framed "), QStringLiteral("\\sqrt{a^2+b^2}"));
    // PixelsToUnits converts pixel counts into the units the item stores: here a 1-pixel border
    // and 2 pixels of spacing.
    framed.BorderWidth = rv::PixelsToUnits(1);
    framed.Spacing = rv::PixelsToUnits(2);
    framed.BorderColor = 0x0000FF;
    framed.SetFontSizeDouble(28);
    framed.SetTextColor(0x800000);
    // The hidden case is hidden through its item option, not through any math property.
    add(QStringLiteral("Hidden "), QStringLiteral("e^{i\\pi}")).ItemOptions.Include(rv::rvioHidden);
    add(QStringLiteral("Wrong "), QStringLiteral("\\frac{a}"));
}

// Writes one paragraph with two spaces between the words, so any code that folds runs of spaces
// will change it.
void BuildTwoWords(rv::TCustomRVData& data)
{
    data.AddNL(QStringLiteral("two  words"), 0, 0);
}

// Maps each sample name on the command line to its builder; the names must match those in the
// usage text of kSampleCommands.
const QList<QPair<QString, void (*)(rv::TCustomRVData&)>> Samples = {
    {QStringLiteral("objects"), BuildSample},
    {QStringLiteral("layout"), BuildLayoutCases},
    {QStringLiteral("two-words"), BuildTwoWords},
    {QStringLiteral("math-items"), BuildMathItems},
};

// arguments[0] is the sample name and arguments[1] the output file; the command entry allows
// exactly two arguments. Returns 2 for an unknown name, 1 if saving fails and 0 otherwise.
int Sample(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    const auto found = std::find_if(Samples.begin(), Samples.end(),
                                    [&](const auto& sample) { return sample.first == arguments[0]; });
    if (found == Samples.end()) {
        err << "sample: unknown sample " << arguments[0] << "\n";
        return 2;
    }
    TQZTopicDocument document;
    // The builder writes straight into the document's own data, so nothing has to be copied
    // afterwards.
    found->second(document.RVData());
    // Objects are measured once built, as a document read from a stream measures them.
    for (rv::TCustomRVItemInfo* item : document.GetFullItemList(QStringLiteral("TQZLink")))
        static_cast<TQZLink*>(item)->UpdateDisplay();
    return SaveDocumentFile(document, arguments[1], err) ? 0 : 1;
}

// Each entry holds the name, the usage text, the smallest and largest argument counts, and the
// handler.
const Command kSampleCommands[] = {
    {"sample",
     "objects|layout|two-words|math-items <out-file>   an object of each kind; the layout cases; one "
     "paragraph of two words; equation items",
     2, 2, Sample},
};

} // namespace

// The driver gets a view of the static array, which lives for the whole program.
std::span<const Command> SampleCommands()
{
    return kSampleCommands;
}
