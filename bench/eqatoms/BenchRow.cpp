#include "bench/eqatoms/BenchRow.h"

#include "core/QZComponentStream.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "equation/foundations/AtomStreamRecord.h"

#include <functional>

namespace {

// Stands for an atom of a registered kind: it stores the common data and scripts, then the
// kind's own fields, so that reading the record back makes the real atom through the kind
// registry, as reading a file does.
class TBenchRecordAtom : public TMathAtom
{
public:
    using TFields = std::function<void(TValueWriter&)>;
    TBenchRecordAtom(QString ATag, TFields AFields) : FTag(std::move(ATag)), FFields(std::move(AFields)) {}
    TMathAtomPtr NewAtom(TMathAtom*) const override
    {
        return std::make_unique<TBenchRecordAtom>(FTag, FFields);
    }
    QString GetAtomTag() const override { return FTag; }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
    void StoreData(TValueWriter& AWriter) const override
    {
        TMathAtom::StoreData(AWriter);
        FFields(AWriter);
    }

private:
    QString FTag;
    TFields FFields;
};

TMathAtomPtr BenchLetter(const QString& ALetter)
{
    const char32_t letter = ALetter.toUcs4().value(0);
    return std::make_unique<TBenchRecordAtom>(QStringLiteral("alp"), [letter](TValueWriter& AWriter) {
        WriteAtomLong(AWriter, qint32(letter));
        WriteAtomByte(AWriter, mvDefault);
    });
}

TMathAtomPtr BenchNumber(const QString& ADigits)
{
    return std::make_unique<TBenchRecordAtom>(QStringLiteral("num"), [ADigits](TValueWriter& AWriter) {
        AWriter.WriteString(ADigits);
        WriteAtomByte(AWriter, mvDefault);
    });
}

// \, : a command space of 3 mu.
TMathAtomPtr BenchThinSpace()
{
    return std::make_unique<TBenchRecordAtom>(QStringLiteral("spc"), [](TValueWriter& AWriter) {
        WriteAtomBoolean(AWriter, true);
        WriteAtomByte(AWriter, mstCustom);
        AWriter.WriteInteger(3);
    });
}

TMathAtomPtr BenchItem(const TBenchRowItem& AItem)
{
    switch (AItem.Kind) {
    case TBenchRowItem::Letter: {
        TMathAtomPtr letter = BenchLetter(AItem.Text);
        letter->AddSubscript(BenchNumber(AItem.Subscript));
        letter->AddSuperscript(BenchLetter(AItem.Superscript));
        return letter;
    }
    case TBenchRowItem::Number:
        return BenchNumber(AItem.Text);
    case TBenchRowItem::ThinSpace:
        break;
    }
    return BenchThinSpace();
}

} // namespace

std::vector<TBenchRowItem> BenchRowRecipe()
{
    std::vector<TBenchRowItem> items;
    items.reserve(BenchRowItemCount);
    for (int index = 0; index < BenchRowItemCount; ++index) {
        const int group = index / 3;
        switch (index % 3) {
        case 0:
            items.push_back({TBenchRowItem::Letter, QChar(u'a' + group % 26), QString::number(group % 10),
                             QChar(u'i' + group % 5)});
            break;
        case 1:
            items.push_back({TBenchRowItem::Number, QString::number(10 + group * 37 % 9990), {}, {}});
            break;
        default:
            items.push_back({TBenchRowItem::ThinSpace, {}, {}, {}});
            break;
        }
    }
    return items;
}

QString BenchRowTex()
{
    QString tex;
    for (const TBenchRowItem& item : BenchRowRecipe()) {
        switch (item.Kind) {
        case TBenchRowItem::Letter:
            tex += item.Text + QStringLiteral("_{") + item.Subscript + QStringLiteral("}^{") +
                   item.Superscript + u'}';
            break;
        case TBenchRowItem::Number:
            tex += item.Text;
            break;
        case TBenchRowItem::ThinSpace:
            tex += QStringLiteral("\\,");
            break;
        }
    }
    return tex;
}

TMathAtomPtr BuildBenchRow()
{
    auto items = std::make_shared<std::vector<TMathAtomPtr>>();
    for (const TBenchRowItem& item : BenchRowRecipe())
        items->push_back(BenchItem(item));
    // A list: no transparent spacing, the count, one record per item.
    const TBenchRecordAtom row(QStringLiteral("lst"), [items](TValueWriter& AWriter) {
        WriteAtomBoolean(AWriter, false);
        AWriter.WriteInteger(qint64(items->size()));
        for (const TMathAtomPtr& item : *items)
            StoreAtom(AWriter, item.get());
    });
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, &row);
    delphi::TMemoryStream input(stream.Memory());
    TValueReader reader(input);
    try {
        return LoadAtom(reader);
    } catch (const EMathReadException&) {
        return nullptr;
    }
}
