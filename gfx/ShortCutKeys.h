#pragma once

#include <QKeySequence>

// Stored shortcuts are integers: a virtual key code in the low byte, Shift, Ctrl and Alt in
// the bits 0x2000, 0x4000 and 0x8000; 0 is none. These two convert them to and from Qt's keys.

constexpr qint32 ShortCutShift = 0x2000;
constexpr qint32 ShortCutCtrl = 0x4000;
constexpr qint32 ShortCutAlt = 0x8000;

// The key of a stored shortcut; the key part is 0 for none or a virtual key without a Qt key,
// and the sequence is then empty.
QKeyCombination ShortCutToKeyCombination(qint32 AShortCut);
QKeySequence ShortCutToKeySequence(qint32 AShortCut);
// The stored form of a key (the first of a sequence); 0 for a key without a virtual key.
qint32 KeyCombinationToShortCut(QKeyCombination AKey);
qint32 KeySequenceToShortCut(const QKeySequence& ASequence);
