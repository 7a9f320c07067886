#pragma once

#include "equation/foundations/MathErrors.h"

#include <QString>
#include <memory>

class TMathAtom;
class TValueReader;
class TValueWriter;

// The optional-atom record: a presence flag, the kind's tag and the kind's data. Records
// come from files, topics and the clipboard, so the reader trusts no count or depth.

constexpr int MaxAtomNestingLevel = 256;

void StoreAtom(TValueWriter& AWriter, const TMathAtom* AAtom);
// The atom of the record, ownerless; null for an absent one. A tag of no instantiable
// kind raises EMathReadException 37; a record nested deeper than MaxAtomNestingLevel 36.
std::unique_ptr<TMathAtom> LoadAtom(TValueReader& AReader);
// As LoadAtom, but an absent record is error 37 too (a list holds no empty item).
std::unique_ptr<TMathAtom> LoadRequiredAtom(TValueReader& AReader);
int SizeOfAtom(const TMathAtom* AAtom);

[[noreturn]] void RaiseMathReadError(TMathErrorId ACode);

// Field helpers of atom records. Booleans are one byte, 9 for true; raw fields have no
// type byte and are little-endian.
bool ReadAtomBoolean(TValueReader& AReader);
void WriteAtomBoolean(TValueWriter& AWriter, bool AValue);
quint8 ReadAtomByte(TValueReader& AReader);
void WriteAtomByte(TValueWriter& AWriter, quint8 AValue);
qint32 ReadAtomLong(TValueReader& AReader);
void WriteAtomLong(TValueWriter& AWriter, qint32 AValue);
quint16 ReadAtomWord(TValueReader& AReader);
void WriteAtomWord(TValueWriter& AWriter, quint16 AValue);
// A string whose length does not fit the bytes left is error 36.
QString ReadAtomString(TValueReader& AReader);
// The writer's integer for a 32-bit field; a wider value, which could not store back as it
// came, is error 36.
int ReadAtomInt32(TValueReader& AReader);
// The writer's integer as a count of items that take at least AMinItemBytes each; a
// negative count or one the bytes left cannot hold is error 36.
int ReadAtomCount(TValueReader& AReader, int AMinItemBytes);
// Four raw bytes; above U+10FFFF or a surrogate is error 36.
char32_t ReadAtomCodePoint(TValueReader& AReader);
