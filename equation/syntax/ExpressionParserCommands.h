#pragma once

#include "equation/foundations/MathAtom.h"

class TParserCommand;
struct TGroupStackProperties;

// What commands mean: the parser hands every command it reads to the installed handler,
// which validates it and parses its arguments into groups, and later builds its atom.
// The default gives each kind of command its meaning; a kind not usable yet is error 3.
class TParserCommandHandler
{
public:
    virtual ~TParserCommandHandler() = default;

    // Raises EMathParserException. Argument groups are made with ACommand as their owner's
    // command (TParserGroup(ACommand.Owner(), position)) so that they inherit its switches.
    virtual void ParseInline(TParserCommand& ACommand);
    // False when the command builds no atom (state commands, pending properties).
    virtual bool GetAtom(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom);
    // The code point a command stands for in a character list; 0 when none. The default
    // knows the entities, class entities and "\code".
    virtual char32_t GetChar(const TParserCommand& ACommand);
};

// Null restores the default handler; the handler must outlive every parse.
void SetParserCommandHandler(TParserCommandHandler* AHandler);
TParserCommandHandler& ParserCommandHandler();
