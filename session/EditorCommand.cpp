/*
 * Turns an editor's command text into a kind and an argument by testing fixed prefixes in turn.
 */
#include "session/EditorCommand.h"

#include <array>
#include <utility>

TEditorCommand ParseEditorCommand(const QString& ACommand)
{
    static const std::array<std::pair<QString, TEditorCommandKind>, 5> prefixes = {{
        {QStringLiteral("STATUSTEXT:"), eckStatusText},
        {QStringLiteral("TOC:"), eckTOC},
        {QStringLiteral("TOPICS:"), eckTopics},
        {QStringLiteral("BAGGAGE:"), eckBaggage},
        {QStringLiteral("CONFIG:"), eckConfig},
    }};
    for (const auto& [prefix, kind] : prefixes) {
        // The first matching prefix wins. The argument is the rest, cut to kMaxArgument
        // characters, so "TOC:abc" gives eckTOC with "abc".
        if (ACommand.startsWith(prefix))
            return {kind, ACommand.mid(prefix.size(), TEditorCommand::kMaxArgument)};
    }
    return {};
}
