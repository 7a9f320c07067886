/*
 * Holds the application's help file and the single router that handles the program's help
 * commands. On construction the router installs a hook that feeds every command through
 * HelpCommand. HelpCommand asks OnHelp first, maps pop-ups for the main show type, then calls the
 * compiled-help engine on the ".chm" form of the help file. Topic jumps, pop-ups and keyword
 * look-ups build such calls directly. A pop-up position set by one command is kept for the next
 * pop-up.
 */
#include "shell/THelpRouter.h"

#include "core/QZStrUtils.h"
#include "core/delphi/Exceptions.h"
#include "platform/help/HtmlHelp.h"

#include <QCursor>

using platform::help::HelpCall;
using platform::help::HelpCommand;

namespace {

// Set by the constructor and cleared by the destructor; constructing a second router while it is
// set throws.
THelpRouter* g_router = nullptr;

// Keywords and macros of the help commands are cut to this many characters.
constexpr int kLongestKeyword = 511;

QString& applicationHelpFile()
{
    // A function-local static, so it is built on first use rather than during static
    // initialization.
    static QString file;
    return file;
}

// The path with its extension (after the last "." of the file name) replaced.
QString withExtension(const QString& APath, const QString& AExtension)
{
    const QString name = ExtractFileNameEx(APath);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the file-name part is searched for a dot: "C:/help/app.hlp" gives "C:/help/app.chm",
    // and "C:/v1.2/app" gives "C:/v1.2/app.chm".
    const QString base = dot < 0 ? APath : APath.left(APath.size() - name.size() + dot);
    return base + AExtension;
}

bool hasFolder(const QString& APath)
{
    return APath.contains(u'/') || APath.contains(u'\\');
}

bool callHelp(HelpCommand ACommand, const QString& AFile, quint32 AContext = 0,
              const QString& AKeywords = QString())
{
    HelpCall call;
    call.command = ACommand;
    call.file = AFile;
    call.context = AContext;
    call.keywords = AKeywords;
    return platform::help::htmlHelp(call);
}

} // namespace

QString ApplicationHelpFile()
{
    return applicationHelpFile();
}

void SetApplicationHelpFile(const QString& AFileName)
{
    applicationHelpFile() = AFileName;
}

THelpRouter::THelpRouter(QObject* AOwner) : QObject(AOwner)
{
    if (g_router)
        throw EQZException(QStringLiteral("Multiple instances of THelpRouter are not allowed"));
    g_router = this;
    FPreviousHelpEvent = QZHelpCommandHook;
    // The hook drops HelpCommand's answer and wraps the int data in a QVariant; the captured this
    // stays valid because the destructor puts the previous hook back.
    QZHelpCommandHook = [this](TQZHelpCommand ACommand, int AData) {
        bool call = true;
        HelpCommand(ACommand, AData, call);
    };
}

THelpRouter::~THelpRouter()
{
    QZHelpCommandHook = FPreviousHelpEvent;
    g_router = nullptr;
}

QString THelpRouter::HelpFile() const
{
    return Helpfile.isEmpty() ? ApplicationHelpFile() : Helpfile;
}

QString THelpRouter::CompiledHelpFile(const QString& AHelpFile) const
{
    return withExtension(AHelpFile.isEmpty() ? HelpFile() : AHelpFile, QStringLiteral(".chm"));
}

bool THelpRouter::UsesHTMLHelp(int ACommand) const
{
    return HelpType == htHTMLhelp ||
           (HelpType == htMixedMode && ACommand != qzhcContextPopup && ACommand != qzhcSetPopupPos);
}

bool THelpRouter::HelpCommand(int ACommand, const QVariant& AData, bool& ACallHelp)
{
    if (OnHelp) {
        // OnHelp's answer stands alone when it clears ACallHelp; otherwise its answer is dropped
        // and routing goes on.
        const bool result = OnHelp(ACommand, AData, ACallHelp);
        if (!ACallHelp)
            return result;
    }
    // With stMain, a context pop-up opens as a normal topic, and a pop-up position becomes the
    // empty command.
    if (ShowType == stMain && ACommand == qzhcContextPopup)
        ACommand = qzhcContext;
    else if (ShowType == stMain && ACommand == qzhcSetPopupPos)
        ACommand = qzhcNone;

    if (!UsesHTMLHelp(ACommand)) {
        // The older help engine does not exist here; only the empty command succeeds.
        ACallHelp = false;
        return ACommand == qzhcNone;
    }
    const QString file = CompiledHelpFile(QString());
    // ACallHelp is cleared before the engine call, marking the command as handled here.
    ACallHelp = false;
    switch (ACommand) {
    case qzhcContext:
        return callHelp(HelpCommand::HelpContext, file, AData.toUInt());
    case qzhcQuit:
        return callHelp(HelpCommand::CloseAll, QString());
    case qzhcContents:
    case qzhcFinder:
        return callHelp(HelpCommand::DisplayToc, file);
    case qzhcContextPopup: {
        // A null stored position, (0,0) included, counts as unset, so the cursor position is used;
        // a stored position serves one pop-up only.
        const QPoint position = FPopupPosition.isNull() ? QCursor::pos() : FPopupPosition;
        HelpPopup(position.x(), position.y(), QString(), AData.toInt());
        FPopupPosition = QPoint();
        return true;
    }
    case qzhcSetPopupPos: {
        const quint32 packed = AData.toUInt();
        // The low 16 bits are x and the high 16 bits are y: 0x00C80064 gives (100, 200).
        FPopupPosition = QPoint(int(packed & 0xFFFF), int(packed >> 16));
        // Only the position is stored; the answer is false because no help window shows.
        return false;
    }
    case qzhcTab:
        // Nonzero data opens the index, zero the contents; HelpContent sends 0.
        return callHelp(AData.toInt() != 0 ? HelpCommand::DisplayIndex : HelpCommand::DisplayToc, file);
    case qzhcKey:
    case qzhcPartialKey:
        return callHelp(HelpCommand::DisplayIndex, file, 0, AData.toString());
    default:
        return false;
    }
}

bool THelpRouter::HelpContent()
{
    bool call = true;
    return HelpCommand(qzhcTab, 0, call);
}

bool THelpRouter::HelpJump(const QString& AHelpFile, const QString& ATopicID)
{
    if (HelpType == htWinhelp)
        return false;
    QString topic = ATopicID;
    // "Intro" becomes "Intro.htm" and "page.html" stays as it is; with ValidateID, "My Topic.v2"
    // becomes "My_Topic_v2.htm". The result is joined as "app.chm::/Intro.htm".
    if (!topic.isEmpty() && !ExtractFileExtEx(topic).toLower().startsWith(QLatin1String(".htm"))) {
        if (ValidateID)
            topic = CleanTopicID(topic);
        topic += QStringLiteral(".htm");
    }
    return callHelp(HelpCommand::DisplayTopic, CompiledHelpFile(AHelpFile) + QStringLiteral("::/") + topic);
}

bool THelpRouter::HelpPopup(int X, int Y, const QString& AText, int AHelpContext)
{
    HelpCall call;
    call.command = HelpCommand::DisplayTextPopup;
    call.position = QPoint(X, Y);
    call.text = AText;
    if (AText.isEmpty()) {
        // An emptied CHMPopupTopics is reset to the default before use.
        if (CHMPopupTopics.isEmpty())
            CHMPopupTopics = QStringLiteral("CSHelp.txt");
        call.context = quint32(AHelpContext);
        // A path with a folder separator names a separate file, while a bare name is a file inside
        // the compiled help; text pop-ups pass no file or context.
        call.file = hasFolder(CHMPopupTopics)
                        ? CHMPopupTopics
                        : CompiledHelpFile(QString()) + QStringLiteral("::/") + CHMPopupTopics;
    }
    return platform::help::htmlHelp(call);
}

bool THelpRouter::HelpKeyword(const QString& AKeyword)
{
    bool call = true;
    // Keywords longer than 511 characters are cut before routing.
    return HelpCommand(qzhcKey, AKeyword.left(kLongestKeyword), call);
}

bool THelpRouter::HelpKLink(const QString& AKeywords)
{
    return LinkLookup(HelpCommand::KeywordLookup, AKeywords);
}

bool THelpRouter::HelpALink(const QString& AKeywords)
{
    return LinkLookup(HelpCommand::ALinkLookup, AKeywords);
}

bool THelpRouter::LinkLookup(platform::help::HelpCommand ALookup, const QString& AKeywords)
{
    // The look-up needs the help window open on the file first.
    const QString file = CompiledHelpFile(QString());
    if (HelpType == htWinhelp || !callHelp(HelpCommand::DisplayTopic, file))
        return false;
    return callHelp(ALookup, file, 0, AKeywords);
}

QString THelpRouter::CleanTopicID(const QString& ATopicID)
{
    QString cleaned;
    // "Q&A: Setup?" becomes "Q+A_Setup".
    for (const QChar character : ATopicID) {
        switch (character.unicode()) {
        case u' ':
        case u'%':
        case u'.':
            cleaned += u'_';
            break;
        case u'"':
        case u'\'':
        case u',':
        case u'/':
        case u':':
        case u'?':
        case u'\\':
        case u'|':
        case u'¿':
            break;
        case u'&':
        case u'*':
            cleaned += u'+';
            break;
        case u'<':
        case u'>':
            cleaned += u'~';
            break;
        case u'[':
            cleaned += u'(';
            break;
        case u']':
            cleaned += u')';
            break;
        case u'Ä':
        case u'ä':
            cleaned += u'a';
            break;
        case u'Ö':
        case u'ö':
            cleaned += u'o';
            break;
        case u'Ü':
        case u'ü':
            cleaned += u'u';
            break;
        case u'ß':
            cleaned += u's';
            break;
        default:
            cleaned += character;
        }
    }
    return cleaned;
}
