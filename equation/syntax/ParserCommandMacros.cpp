#include "equation/syntax/ParserCommandRules.h"

void AddMacroCommandRules(TCommandKindRules& /*ARules*/) {}
