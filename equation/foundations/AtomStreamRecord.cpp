/*
 * Reads and writes optional-atom records on the value stream. StoreAtom writes the presence byte,
 * the atom tag and the atom's own data, and LoadAtom reads them back in that order. LoadAtom finds
 * the kind from the tag, creates an atom of that kind and lets it load its data. The read helpers
 * check lengths, counts and ranges against the bytes left and raise EMathReadException on failure.
 * A thread-local depth counter with a scoped guard bounds how deeply records can nest.
 */
#include "equation/foundations/AtomStreamRecord.h"

#include "core/QZComponentStream.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathWriterSizes.h"

#include <QtEndian>
#include <limits>

namespace {

// Nesting of LoadAtom on this thread; records are read on the caller's thread only.
thread_local int atomRecordDepth = 0;

// The guard decrements the counter itself before throwing, because a destructor does not run when
// its constructor throws.
class TAtomRecordDepthGuard
{
public:
    TAtomRecordDepthGuard()
    {
        if (++atomRecordDepth > MaxAtomNestingLevel) {
            --atomRecordDepth;
            RaiseMathReadError(meInvalidHeader);
        }
    }
    ~TAtomRecordDepthGuard() { --atomRecordDepth; }
    TAtomRecordDepthGuard(const TAtomRecordDepthGuard&) = delete;
    TAtomRecordDepthGuard& operator=(const TAtomRecordDepthGuard&) = delete;
};

} // namespace

void RaiseMathReadError(TMathErrorId ACode)
{
    throw EMathReadException(ACode);
}

void StoreAtom(TValueWriter& AWriter, const TMathAtom* AAtom)
{
    WriteAtomBoolean(AWriter, AAtom != nullptr);
    if (!AAtom)
        return;
    AWriter.WriteString(AAtom->GetAtomTag());
    AAtom->StoreData(AWriter);
}

std::unique_ptr<TMathAtom> LoadAtom(TValueReader& AReader)
{
    // An absent record returns before the guard, so it does not count toward the depth.
    if (!ReadAtomBoolean(AReader))
        return nullptr;
    TAtomRecordDepthGuard depth;
    const QString tag = ReadAtomString(AReader);
    TMathAtomKind kind = makAtom;
    // The base and the function kind have no body of their own to lay out.
    if (!FindAtomClass(tag, kind) || kind == makAtom || kind == makFunction)
        RaiseMathReadError(meInvalidAtomClass);
    // Even a tag of a known kind is rejected if the factory returns no atom.
    std::unique_ptr<TMathAtom> atom = CreateMathAtomOfKind(kind);
    if (!atom)
        RaiseMathReadError(meInvalidAtomClass);
    atom->LoadData(AReader);
    return atom;
}

std::unique_ptr<TMathAtom> LoadRequiredAtom(TValueReader& AReader)
{
    std::unique_ptr<TMathAtom> atom = LoadAtom(AReader);
    if (!atom)
        RaiseMathReadError(meInvalidAtomClass);
    return atom;
}

// The presence byte alone is one byte; a present atom adds its tag string and its data size.
int SizeOfAtom(const TMathAtom* AAtom)
{
    if (!AAtom)
        return 1;
    return 1 + SizeOfWriterString(AAtom->GetAtomTag()) + AAtom->SizeOfData();
}

bool ReadAtomBoolean(TValueReader& AReader)
{
    return ReadAtomByte(AReader) == vaTrue;
}

void WriteAtomBoolean(TValueWriter& AWriter, bool AValue)
{
    WriteAtomByte(AWriter, AValue ? vaTrue : vaFalse);
}

quint8 ReadAtomByte(TValueReader& AReader)
{
    return quint8(AReader.ReadBytes(1).at(0));
}

void WriteAtomByte(TValueWriter& AWriter, quint8 AValue)
{
    AWriter.WriteBytes(&AValue, 1);
}

qint32 ReadAtomLong(TValueReader& AReader)
{
    // Raw four-byte fields are little-endian whatever the host's byte order.
    return qFromLittleEndian<qint32>(AReader.ReadBytes(4).constData());
}

void WriteAtomLong(TValueWriter& AWriter, qint32 AValue)
{
    const qint32 little = qToLittleEndian(AValue);
    AWriter.WriteBytes(&little, 4);
}

quint16 ReadAtomWord(TValueReader& AReader)
{
    return qFromLittleEndian<quint16>(AReader.ReadBytes(2).constData());
}

void WriteAtomWord(TValueWriter& AWriter, quint16 AValue)
{
    const quint16 little = qToLittleEndian(AValue);
    AWriter.WriteBytes(&little, 2);
}

int ReadAtomInt32(TValueReader& AReader)
{
    // A value outside the 32-bit range raises an error instead of being truncated.
    const qint64 value = AReader.ReadInteger();
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        RaiseMathReadError(meInvalidHeader);
    return int(value);
}

QString ReadAtomString(TValueReader& AReader)
{
    const TValueType type = AReader.PeekValueType();
    int unitSize = 0;
    if (type == vaWString)
        unitSize = 2;
    else if (type == vaLString || type == vaUTF8String)
        unitSize = 1;
    // The type byte and the 32-bit length are peeked and then the stream is seeked back, so
    // ReadString still reads the whole value. The length in units must fit the bytes after that
    // head. Example: a wide string of length 10 needs 20 more bytes. With fewer than five bytes
    // left, the check is left to ReadString.
    if (unitSize > 0 && AReader.BytesLeft() >= 5) {
        const QByteArray head = AReader.ReadBytes(5);
        AReader.Stream().Seek(-5, delphi::TSeekOrigin::Current);
        const qint32 length = qFromLittleEndian<qint32>(head.constData() + 1);
        if (length < 0 || qint64(length) * unitSize > AReader.BytesLeft() - 5)
            RaiseMathReadError(meInvalidHeader);
    }
    return AReader.ReadString();
}

int ReadAtomCount(TValueReader& AReader, int AMinItemBytes)
{
    const qint64 count = AReader.ReadInteger();
    // A count is rejected if the remaining bytes cannot hold that many minimum-size items.
    // Example: with 100 bytes left and 4 bytes per item, at most 25 are allowed. qMax avoids
    // division by zero.
    if (count < 0 || count > AReader.BytesLeft() / qMax(AMinItemBytes, 1))
        RaiseMathReadError(meInvalidHeader);
    return int(count);
}

char32_t ReadAtomCodePoint(TValueReader& AReader)
{
    const quint32 codePoint = quint32(ReadAtomLong(AReader));
    // Code points above U+10FFFF and UTF-16 surrogates are rejected because they are not valid
    // code points.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        RaiseMathReadError(meInvalidHeader);
    return char32_t(codePoint);
}
