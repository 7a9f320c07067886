#pragma once

// Fills the atom base's kind registry with the atom kinds of this library. Every program that
// reads, builds or lays out atoms calls it once at start-up.
void RegisterMathAtomKinds();
