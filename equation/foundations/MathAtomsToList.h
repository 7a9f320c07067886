#pragma once

#include <memory>
#include <span>

class TMathAtom;

// A new atom list of copies of AAtoms, figure spaces between them: placeholders are left
// out and a copied list without scripts gives its items. The caller owns the list; null
// when no atom-list kind is registered.
std::unique_ptr<TMathAtom> AtomsToList(std::span<TMathAtom* const> AAtoms);
