/*
 * Routes help requests through a replaceable backend, by default showInViewer, which keeps at most
 * one HelpViewer window. Its QPointer becomes null when the window deletes itself on close, so the
 * next request makes a new window.
 */
#include "platform/help/HtmlHelp.h"

#include "platform/help/HelpViewer.h"

#include <QCursor>
#include <QPointer>
#include <QToolTip>

namespace platform::help {
namespace {

const QString kTopicSeparator = QStringLiteral("::");

QPointer<HelpViewer>& viewer()
{
    static QPointer<HelpViewer> window;
    return window;
}

bool showInViewer(const HelpCall& call)
{
    if (call.command == HelpCommand::CloseAll) {
        // Deleting a null pointer does nothing, so CloseAll without a window just answers false.
        delete viewer();
        return false;
    }
    if (call.command == HelpCommand::DisplayTextPopup && !call.text.isEmpty()) {
        QToolTip::showText(call.position.isNull() ? QCursor::pos() : call.position, call.text);
        return true;
    }
    QString file = call.file;
    QString page;
    // A file such as "a.chm::/intro.htm" splits into the file "a.chm" and the page "/intro.htm".
    if (const qsizetype separator = file.indexOf(kTopicSeparator); separator >= 0) {
        page = file.mid(separator + kTopicSeparator.size());
        file.truncate(separator);
    }
    // Only DisplayTopic keeps its page; the other calls show the contents page.
    if (call.command != HelpCommand::DisplayTopic)
        page.clear();
    if (!viewer()) {
        viewer() = new HelpViewer;
        viewer()->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The answer is true even when the file cannot be opened, because the window then shows why.
    viewer()->showPage(file, page);
    viewer()->show();
    viewer()->raise();
    viewer()->activateWindow();
    return true;
}

Backend& currentBackend()
{
    static Backend backend = showInViewer;
    return backend;
}

} // namespace

QString commandName(HelpCommand command)
{
    switch (command) {
    case HelpCommand::DisplayTopic:
        return QStringLiteral("HH_DISPLAY_TOPIC");
    case HelpCommand::DisplayToc:
        return QStringLiteral("HH_DISPLAY_TOC");
    case HelpCommand::DisplayIndex:
        return QStringLiteral("HH_DISPLAY_INDEX");
    case HelpCommand::HelpContext:
        return QStringLiteral("HH_HELP_CONTEXT");
    case HelpCommand::DisplayTextPopup:
        return QStringLiteral("HH_DISPLAY_TEXT_POPUP");
    case HelpCommand::KeywordLookup:
        return QStringLiteral("HH_KEYWORD_LOOKUP");
    case HelpCommand::ALinkLookup:
        return QStringLiteral("HH_ALINK_LOOKUP");
    case HelpCommand::CloseAll:
        return QStringLiteral("HH_CLOSE_ALL");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

void setBackend(Backend backend)
{
    currentBackend() = backend ? std::move(backend) : Backend(showInViewer);
}

bool htmlHelp(const HelpCall& call)
{
    return currentBackend()(call);
}

} // namespace platform::help
