#pragma once

#include <QString>

// What an editor asks the session for: a status text, or an entry to go to by a section
// root's ID and the entry's ID (the form that LastIndex gives).
enum TEditorCommandKind
{
    eckNone,
    eckStatusText,
    eckTOC,
    eckTopics,
    eckBaggage,
    eckConfig
};

struct TEditorCommand
{
    TEditorCommandKind Kind = eckNone;
    // The text after the prefix, at most kMaxArgument characters.
    QString Argument;

    static constexpr int kMaxArgument = 255;
};

// Prefixes compare with letter case; an unknown command is eckNone.
TEditorCommand ParseEditorCommand(const QString& ACommand);
