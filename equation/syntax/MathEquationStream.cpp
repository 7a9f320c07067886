/*
 * Reads and writes the equation's native binary form: a four-byte signature, a little-endian
 * two-byte version, then typed block records ending with an end-data record. StoreData writes an
 * optional properties block, the content block and any blocks supplied by a callback. LoadData
 * reads blocks in whatever order they arrive until the end record. Block types it does not know go
 * to a callback and are then skipped by their recorded size. Loading goes through a copy, so a
 * failure leaves this equation unchanged.
 */
#include "equation/syntax/MathEquation.h"

#include "core/QZComponentStream.h"
#include "core/delphi/FileStream.h"
#include "equation/foundations/AtomStreamRecord.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr char NativeSignature[4] = {'Q', 'E', 'M', 'M'};

TMathBlockType ContentBlockType(const TCustomMathContent& AContent)
{
    // The block type records whether the content is multi-line, so LoadData can recreate the same
    // kind of content.
    return AContent.Kind() == mckMultiple ? mbtParaContent : mbtSingleContent;
}

} // namespace

void TMathEquation::StoreToStream(delphi::TStream& S) const
{
    S.WriteBuffer(NativeSignature, sizeof NativeSignature);
    TValueWriter writer(S);
    StoreData(writer);
}

void TMathEquation::StoreData(TValueWriter& Writer) const
{
    const quint16 version = qToLittleEndian(DataVersion);
    Writer.WriteBytes(&version, 2);
    if (FStoreProperties) {
        // The block size is the properties' and max width's own sizes plus 2, for the two booleans
        // written in the same block.
        TMathBlockRecord::Create(mbtProperties, FProperties->SizeOfData() + FMaxWidth.SizeOfData() + 2)
            .StoreData(Writer);
        FProperties->StoreData(Writer);
        Writer.WriteBoolean(FInfinityWidth);
        FMaxWidth.StoreData(Writer);
        Writer.WriteBoolean(FDisplayInline);
    }
    if (FContent) {
        TMathBlockRecord::Create(ContentBlockType(*FContent), FContent->SizeOfData()).StoreData(Writer);
        FContent->StoreData(Writer);
    }
    // Blocks written by the callback need types that LoadData does not handle; otherwise they
    // would be read back as properties or content.
    WriteAdditionalBlocks(Writer);
    TMathBlockRecord::Create(mbtEndData, 0).StoreData(Writer);
}

void TMathEquation::WriteAdditionalBlocks(TValueWriter& AWriter) const
{
    if (FOnWriteAdditionalBlock)
        FOnWriteAdditionalBlock(const_cast<TMathEquation*>(this), AWriter);
}

void TMathEquation::LoadFromStream(delphi::TStream& S)
{
    char signature[sizeof NativeSignature] = {};
    if (S.Read(signature, sizeof signature) != qint64(sizeof signature) ||
        !std::equal(signature, signature + sizeof signature, NativeSignature))
        RaiseMathReadError(meInvalidHeader);
    // A copy reads the stream, so that a failure halfway leaves this equation untouched.
    TMathEquation loaded(FProperties->RootProperties());
    loaded.AssignAll(*this);
    if (FOnReadUnknownBlock)
        loaded.SetOnReadUnknownBlock(
            [this](TMathEquation*, TValueReader& AReader, const TMathBlockRecord& ABlock) {
                FOnReadUnknownBlock(this, AReader, ABlock);
            });
    TValueReader reader(S);
    try {
        loaded.LoadData(reader);
    } catch (const EMathReadException&) {
        // Errors already in the math-read family keep their own code.
        throw;
    } catch (const EQZException&) {
        // Data that ends early or holds a value of the wrong kind is a stream of no use,
        // whatever the platform reader called it.
        RaiseMathReadError(meInvalidHeader);
    }
    // Zero differs from any real layout resolution, so EnsureLayout lays the loaded content out
    // again on the next draw.
    FDpi = 0;
    AssignAll(loaded);
}

quint16 TMathEquation::LoadData(TValueReader& Reader)
{
    // The version is read but only returned; blocks are told apart by their type alone.
    const quint16 version = qFromLittleEndian<quint16>(Reader.ReadBytes(2).constData());
    for (;;) {
        TMathBlockRecord block;
        block.LoadData(Reader);
        switch (block.BlockType) {
        case mbtEndData:
            return version;
        case mbtProperties:
            // The properties block's size is not checked here; its fields are read in the order
            // StoreData wrote them.
            FProperties->LoadData(Reader);
            FInfinityWidth = Reader.ReadBoolean();
            FMaxWidth.LoadData(Reader);
            FDisplayInline = Reader.ReadBoolean();
            break;
        case mbtSingleContent:
        case mbtParaContent:
            CreateContent(block.BlockType == mbtSingleContent ? mckSingle : mckMultiple).LoadData(Reader);
            break;
        default:
            ReadUnknownBlock(Reader, block);
            break;
        }
    }
}

void TMathEquation::ReadUnknownBlock(TValueReader& AReader, const TMathBlockRecord& ABlock)
{
    // A negative size or one beyond the remaining bytes is rejected before the handler runs.
    if (ABlock.Size < 0 || ABlock.Size > AReader.BytesLeft())
        RaiseMathReadError(meInvalidHeader);
    const qint64 end = AReader.Stream().Position() + ABlock.Size;
    if (FOnReadUnknownBlock)
        FOnReadUnknownBlock(this, AReader, ABlock);
    // Whatever the handler consumed, reading resumes at the next record: at position 100 with Size
    // 20 the stream goes to 120 whether the handler read 5 bytes or none.
    AReader.Stream().SetPosition(end);
}

void TMathEquation::AssignAll(const TMathEquation& ASource)
{
    FInfinityWidth = ASource.FInfinityWidth;
    Assign(ASource);
}

void TMathEquation::StoreToFile(const QString& FileName) const
{
    delphi::TFileStream file(FileName, delphi::fmCreate);
    StoreToStream(file);
}

void TMathEquation::LoadFromFile(const QString& FileName)
{
    delphi::TFileStream file(FileName, delphi::fmOpenRead | delphi::fmShareDenyWrite);
    LoadFromStream(file);
}
