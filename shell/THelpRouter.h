#pragma once

#include "platform/help/HtmlHelp.h"
#include "shell/QZFormHelpers.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <functional>

// Which engine serves the help commands. This system has only the compiled-help engine:
// commands routed to the older engine answer false.
enum THelpType
{
    htWinhelp,
    htHTMLhelp,
    htMixedMode
};

// With stMain pop-up requests show as normal topics.
enum TShowType
{
    stDefault,
    stMain,
    stPopup
};

// Called first for every command; clearing ACallHelp ends the command with the answer.
using THelpEvent = std::function<bool(int ACommand, const QVariant& AData, bool& ACallHelp)>;

// The help file of the application: the program's own unless the main window replaces it.
QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString& AFileName);

// Turns the program's help commands (the help event every window reaches through
// ShowFormHelpTopic, the Help menu and the "!help:" links) into calls of the compiled-help
// engine with the help file. One router per process; it installs itself as the help event
// while it lives and puts the previous one back at its end.
class THelpRouter : public QObject
{
    Q_OBJECT

public:
    // Raises EQZException "Multiple instances of THelpRouter are not allowed" when a router
    // exists.
    explicit THelpRouter(QObject* AOwner = nullptr);
    ~THelpRouter() override;

    // The help command handler: Windows help command numbers (TQZHelpCommand) with their
    // data; the answer tells whether a help window shows the request.
    bool HelpCommand(int ACommand, const QVariant& AData, bool& ACallHelp);

    // The help file's table of contents.
    bool HelpContent();
    // A topic of the help file (or of AHelpFile when given): an ID without an ".htm"
    // extension gets ".htm" appended, cleaned first when ValidateID is set.
    bool HelpJump(const QString& AHelpFile, const QString& ATopicID);
    // A text pop-up at X, Y, or the pop-up of a help context from the pop-up topics file.
    bool HelpPopup(int X, int Y, const QString& AText, int AHelpContext);
    bool HelpKeyword(const QString& AKeyword);
    bool HelpKLink(const QString& AKeywords);
    bool HelpALink(const QString& AKeywords);
    static bool HTMLhelpInstalled() { return true; }

    // The help file the commands use: Helpfile when set, else the application's.
    QString HelpFile() const;
    // Blanks, "%" and "." become "_"; quotes, ",", "/", ":", "?", "\", "|" and "¿" go; "&"
    // and "*" become "+", "<" and ">" "~", "[" "(" and "]" ")"; German umlauts and "ß" lose
    // their marks.
    static QString CleanTopicID(const QString& ATopicID);

    THelpType HelpType = htHTMLhelp;
    TShowType ShowType = stDefault;
    QString CHMPopupTopics = QStringLiteral("CSHelp.txt");
    QString Helpfile;
    bool ValidateID = false;
    THelpEvent OnHelp;

private:
    bool UsesHTMLHelp(int ACommand) const;
    QString CompiledHelpFile(const QString& AHelpFile) const;
    bool LinkLookup(platform::help::HelpCommand ALookup, const QString& AKeywords);

    TQZHelpCommandHook FPreviousHelpEvent;
    QPoint FPopupPosition;
};
