#pragma once

#include <QPoint>
#include <QString>
#include <functional>

namespace platform::help {

// The calls the help router makes of the compiled-help engine.
enum class HelpCommand
{
    DisplayTopic,
    DisplayToc,
    DisplayIndex,
    HelpContext,
    DisplayTextPopup,
    KeywordLookup,
    ALinkLookup,
    CloseAll
};

// The call's name in the engine's own terms, such as "HH_DISPLAY_TOC", for records and logs.
QString commandName(HelpCommand command);

struct HelpCall
{
    HelpCommand command = HelpCommand::DisplayToc;
    // The help file; for DisplayTopic followed by "::/" and the page.
    QString file;
    quint32 context = 0;
    QString text;
    QPoint position;
    QString keywords;
};

// Answers true when a help window shows the request.
using Backend = std::function<bool(const HelpCall& call)>;

// Replaces the engine (tests record the calls); an empty function restores the help window.
void setBackend(Backend backend);

// The help window shows the page of a DisplayTopic call and the help file's contents page
// for the other calls until context numbers, keywords and the index are mapped to pages; a
// text pop-up shows its text at its position; CloseAll closes the window.
bool htmlHelp(const HelpCall& call);

} // namespace platform::help
