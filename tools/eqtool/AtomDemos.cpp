#include "tools/eqtool/AtomDemos.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"

#include <functional>
#include <vector>

namespace {

// An atom with the common data only: what every kind writes before its own fields.
class TDemoBaseAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override { return std::make_unique<TDemoBaseAtom>(AOwner); }
    QString GetAtomTag() const override { return QStringLiteral("atm"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
};

// Stands for an atom of a registered kind: it stores the common data and scripts, then the
// kind's own fields, so that reading it back makes the real atom as a file would.
class TDemoRecordAtom : public TMathAtom
{
public:
    using TFields = std::function<void(TValueWriter&)>;
    TDemoRecordAtom(QString ATag, TFields AFields) : FTag(std::move(ATag)), FFields(std::move(AFields)) {}
    TMathAtomPtr NewAtom(TMathAtom*) const override
    {
        return std::make_unique<TDemoRecordAtom>(FTag, FFields);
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

std::unique_ptr<TDemoRecordAtom> DemoLetter(char32_t ALetter)
{
    return std::make_unique<TDemoRecordAtom>(QStringLiteral("alp"), [ALetter](TValueWriter& AWriter) {
        WriteAtomLong(AWriter, qint32(ALetter));
        WriteAtomByte(AWriter, mvDefault);
    });
}

std::unique_ptr<TDemoRecordAtom> DemoNumber(const QString& ADigits)
{
    return std::make_unique<TDemoRecordAtom>(QStringLiteral("num"), [ADigits](TValueWriter& AWriter) {
        AWriter.WriteString(ADigits);
        WriteAtomByte(AWriter, mvDefault);
    });
}

// A command space of a kind; ASize is the width in mu of a custom one.
std::unique_ptr<TDemoRecordAtom> DemoSpace(TMathSpaceType AType, int ASize)
{
    return std::make_unique<TDemoRecordAtom>(QStringLiteral("spc"), [AType, ASize](TValueWriter& AWriter) {
        WriteAtomBoolean(AWriter, true);
        WriteAtomByte(AWriter, AType);
        AWriter.WriteInteger(ASize);
    });
}

// A list of the items, without transparent spacing.
std::unique_ptr<TDemoRecordAtom> DemoList(std::vector<std::unique_ptr<TDemoRecordAtom>> AItems)
{
    auto items = std::make_shared<std::vector<std::unique_ptr<TDemoRecordAtom>>>(std::move(AItems));
    return std::make_unique<TDemoRecordAtom>(QStringLiteral("lst"), [items](TValueWriter& AWriter) {
        WriteAtomBoolean(AWriter, false);
        AWriter.WriteInteger(qint64(items->size()));
        for (const auto& item : *items)
            StoreAtom(AWriter, item.get());
    });
}

// x and y with the font's spaces and some of mu between.
std::unique_ptr<TDemoRecordAtom> DemoSpaces()
{
    std::vector<std::unique_ptr<TDemoRecordAtom>> items;
    items.push_back(DemoLetter(U'x'));
    for (const TMathSpaceType type : {mstNormal, mstFigure, mstPunct})
        items.push_back(DemoSpace(type, 0));
    for (const int mu : {3, 4, 5, 18})
        items.push_back(DemoSpace(mstCustom, mu));
    items.push_back(DemoLetter(U'y'));
    return DemoList(std::move(items));
}

// x with the given scripts, each a number.
std::unique_ptr<TDemoRecordAtom> DemoLetterWithScripts(const char* ASub, const char* ASup,
                                                       const char* APreSub, const char* APreSup)
{
    auto letter = DemoLetter(U'x');
    const struct
    {
        const char* digits;
        void (TMathAtom::*add)(TMathAtomPtr);
    } scripts[] = {
        {ASub, &TMathAtom::AddSubscript},
        {ASup, &TMathAtom::AddSuperscript},
        {APreSub, &TMathAtom::AddPreSubscript},
        {APreSup, &TMathAtom::AddPreSuperscript},
    };
    for (const auto& script : scripts) {
        if (script.digits)
            (letter.get()->*script.add)(DemoNumber(QString::fromLatin1(script.digits)));
    }
    return letter;
}

// The real atoms of a stand-in tree; null when a kind is not registered.
TMathAtomPtr LoadDemo(const TMathAtom& ARecipe)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, &ARecipe);
    delphi::TMemoryStream input(stream.Memory());
    TValueReader reader(input);
    try {
        return LoadAtom(reader);
    } catch (const EMathReadException&) {
        return nullptr;
    }
}

} // namespace

QStringList AtomDemoNames()
{
    return {QStringLiteral("base"),        QStringLiteral("red-x"),      QStringLiteral("x-squared"),
            QStringLiteral("scripts"),     QStringLiteral("prescripts"), QStringLiteral("spaces"),
            QStringLiteral("placeholder"), QStringLiteral("number-12")};
}

TMathAtomPtr BuildAtomDemo(const QString& AName)
{
    if (AName == QLatin1String("base"))
        return std::make_unique<TDemoBaseAtom>();
    if (AName == QLatin1String("red-x")) {
        auto atom = std::make_unique<TDemoBaseAtom>();
        atom->SetParentColor(false);
        atom->SetColor(0x0000FF);
        return atom;
    }
    if (AName == QLatin1String("x-squared"))
        return LoadDemo(*DemoLetterWithScripts(nullptr, "2", nullptr, nullptr));
    if (AName == QLatin1String("scripts"))
        return LoadDemo(*DemoLetterWithScripts("1", "2", nullptr, nullptr));
    if (AName == QLatin1String("prescripts"))
        return LoadDemo(*DemoLetterWithScripts(nullptr, nullptr, "1", "2"));
    if (AName == QLatin1String("spaces"))
        return LoadDemo(*DemoSpaces());
    if (AName == QLatin1String("placeholder"))
        return CreateMathAtomOfKind(makPlaceholder);
    if (AName == QLatin1String("number-12"))
        return LoadDemo(*DemoNumber(QStringLiteral("12")));
    return nullptr;
}
