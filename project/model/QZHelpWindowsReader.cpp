/*
 * Turns parser tags for help windows into the collection. HandleTag claims four element ids, and
 * each start or end of one calls a matching Start or End step. The current window and the current
 * user-button list are kept between tags, so options attach only while a window is open and
 * buttons only while options are open. Each element with a caption pushes that caption (or null)
 * onto the caption reader when it starts and pops it when it ends, so caption text lands on the
 * innermost element.
 */
#include "project/model/QZHelpWindowsReader.h"

#include "core/delphi/Format.h"
#include "project/model/QZCaptionReader.h"
#include "project/model/QZCollectionUpdate.h"
#include "project/xml/QZCustomXMLReader.h"
#include "project/xml/QZXmlExceptions.h"
#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"

bool TQZHelpWindowElementReader::KeepsLocalState() const
{
    // A first load always reads the element; only a re-read skips it, and only when the collection
    // reports Changed.
    return FLoadMode == qzlmReread && FWindows.Changed();
}

bool TQZHelpWindowElementReader::HandleTag(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const quint32 id = AParser.elementID();
    if (id != xe::Helpwindows && id != xe::Helpwindow && id != xe::WindowOptionsChm && id != xe::UserButton)
        return false;
    // The tag is still claimed, so no other handler reads it, but nothing in memory is touched.
    if (KeepsLocalState())
        return true;
    const xml::PieceKind kind = AParser.kind();
    // A kind that is neither StartTag nor EndTag sets both flags, so the start and end steps both
    // run for that one tag.
    const bool starts = kind != xml::PieceKind::EndTag;
    const bool ends = kind != xml::PieceKind::StartTag;
    TQZCollectionUpdate update(FWindows);
    switch (id) {
    case xe::Helpwindows:
        if (starts)
            StartList(AReader, AParser);
        break;
    // An empty window is still a window, with the default options.
    case xe::Helpwindow:
        if (starts)
            StartWindow(AReader, AParser);
        if (ends)
            EndWindow();
        break;
    case xe::WindowOptionsChm:
        // Options outside a window are skipped entirely, with no caption pushed, so their end tag
        // pops nothing either.
        if (!FCurrentWindow)
            break;
        if (starts)
            StartOptions(AReader, AParser);
        if (ends)
            EndOptions();
        break;
    default:
        if (starts)
            StartButton(AReader, AParser);
        // Pops whatever StartButton pushed, including the null pushed for a stray button, so
        // pushes and pops stay paired.
        if (ends)
            FCaptions.Pop();
        break;
    }
    return true;
}

// Emptying the list inside one of its windows would free the window being read.
void TQZHelpWindowElementReader::StartList(TQZCustomXMLReader& AReader, const xml::Tokenizer& AParser)
{
    if (FCurrentWindow || FCurrentButtons)
        throw EQZXmlReaderException(
            delphi::Format(QStringLiteral("unexpected tag %s"), {QString::fromUtf8(AParser.name())}));
    // Gathers every caption the current windows own (window, options and each user button) so the
    // caption reader forgets them before Clear removes their owners.
    QSet<const TQZCaption*> captions;
    for (int index = 0; index < FWindows.Count(); ++index) {
        TQZHelpWindowItem* window = FWindows.GetItem(index);
        TQZHelpwindowOptionsCHM& options = window->HelpwindowOptionsCHM();
        captions << &window->Caption() << &options.Caption();
        for (int button = 0; button < options.UserButtons().Count(); ++button)
            captions << &options.UserButtons().GetItem(button)->Caption();
    }
    FCaptions.Forget(captions);
    FWindows.Clear();
    // The emptied list is bound to the source being read.
    FWindows.SetXMLSource(AReader.XMLSource());
}

void TQZHelpWindowElementReader::StartWindow(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    const QString name = AReader.RetrieveAttributeValue(AParser, xa::Name, QString());
    // A window without a name attribute is added with an empty name.
    FCurrentWindow = FWindows.Add(name);
    FCaptions.Push(&FCurrentWindow->Caption());
    FCurrentWindow->SetName(name);
    // When an attribute is absent, position and size default to -1 here, unlike the item's own
    // initial value of 0.
    FCurrentWindow->SetLeft(AReader.RetrieveAttributeInteger(AParser, xa::Left, -1));
    FCurrentWindow->SetTop(AReader.RetrieveAttributeInteger(AParser, xa::Top, -1));
    FCurrentWindow->SetWidth(AReader.RetrieveAttributeInteger(AParser, xa::Width, -1));
    FCurrentWindow->SetHeight(AReader.RetrieveAttributeInteger(AParser, xa::Height, -1));
    // Binding the window also binds its options and their user buttons, through the SetXMLSource
    // overrides.
    FCurrentWindow->SetXMLSource(AReader.XMLSource());
}

void TQZHelpWindowElementReader::EndWindow()
{
    FCaptions.Pop();
    // Once this is cleared, an options tag is skipped until the next window starts.
    FCurrentWindow = nullptr;
}

void TQZHelpWindowElementReader::StartOptions(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    TQZHelpwindowOptionsCHM& options = FCurrentWindow->HelpwindowOptionsCHM();
    FCaptions.Push(&options.Caption());
    // User-button tags up to the options' end tag now go into this window's buttons.
    FCurrentButtons = &options.UserButtons();
    FCurrentButtons->SetXMLSource(AReader.XMLSource());
    // The defaults for missing attributes match the option fields' initial values: true, 200,
    // true, true, true, true, empty and 0.
    options.SetNavigation(AReader.RetrieveAttributeBoolean(AParser, xa::Navigation, true));
    options.SetNavigationWidth(AReader.RetrieveAttributeInteger(AParser, xa::Navigationwidth, 200));
    options.SetIndex(AReader.RetrieveAttributeBoolean(AParser, xa::Index, true));
    options.SetSearch(AReader.RetrieveAttributeBoolean(AParser, xa::Search, true));
    options.SetFavorite(AReader.RetrieveAttributeBoolean(AParser, xa::Favorite, true));
    options.SetSaveRegistry(AReader.RetrieveAttributeBoolean(AParser, xa::Saveregistry, true));
    options.SetGlobalWindowName(AReader.RetrieveAttributeValue(AParser, xa::GlobalWindowName, QString()));
    options.SetButtons(AReader.RetrieveAttributeInteger(AParser, xa::Buttons, 0));
}

void TQZHelpWindowElementReader::EndOptions()
{
    FCaptions.Pop();
    // After this, a button tag takes the null path in StartButton.
    FCurrentButtons = nullptr;
}

// Outside the options a button has nowhere to go, and its caption neither.
void TQZHelpWindowElementReader::StartButton(TQZCustomXMLReader& AReader, xml::Tokenizer& AParser)
{
    if (!FCurrentButtons) {
        // The null entry gives the button's end tag something to pop.
        FCaptions.Push(nullptr);
        return;
    }
    TQZCollectionUpdate update(*FCurrentButtons);
    TQZUserButtonItem* button =
        FCurrentButtons->Add(AReader.RetrieveAttributeValue(AParser, xa::Name, QString()));
    button->SetHRef(AReader.RetrieveAttributeValue(AParser, xa::Href, QString()));
    button->SetXMLSource(AReader.XMLSource());
    FCaptions.Push(&button->Caption());
}
