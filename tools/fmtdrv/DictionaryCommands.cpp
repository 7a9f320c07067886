#include "tools/fmtdrv/Command.h"

#include "core/QZHooks.h"
#include "formats/NHunspell.h"
#include "formats/ZipRead.h"

#include <QDir>
#include <limits>

namespace {

// The readers' messages go to the error stream; the command fails when one came.
class DictionaryMessages
{
public:
    explicit DictionaryMessages(QTextStream& err)
    {
        QZShowMessageHook = [this, &err](void*, int, const QString& AText) {
            err << "fmtdrv: " << AText << '\n';
            m_any = true;
        };
    }
    ~DictionaryMessages() { QZShowMessageHook = nullptr; }
    DictionaryMessages(const DictionaryMessages&) = delete;
    DictionaryMessages& operator=(const DictionaryMessages&) = delete;

    bool any() const { return m_any; }

private:
    bool m_any = false;
};

// zip-list F: one line per usable entry: name, size, CRC-32 in hex.
int RunZipList(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const DictionaryMessages messages(err);
    const TZipRead zip(arguments[0]);
    for (int index = 0; index < zip.Count(); ++index) {
        out << QString::fromUtf8(zip.Entry(index).Name) << '\t' << zip.EntrySize(index) << '\t'
            << QStringLiteral("%1").arg(zip.EntryCrc(index), 8, 16, QLatin1Char('0')).toUpper() << '\n';
    }
    return messages.any() ? 1 : 0;
}

// zip-extract F DIR: writes every entry below DIR, one line each: name and "written" or
// "refused".
int RunZipExtract(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const DictionaryMessages messages(err);
    const TZipRead zip(arguments[0]);
    if (!QDir().mkpath(arguments[1])) {
        err << "fmtdrv: cannot make " << arguments[1] << '\n';
        return 1;
    }
    bool refused = false;
    for (int index = 0; index < zip.Count(); ++index) {
        const bool written = zip.UnZipFile(index, arguments[1], false);
        refused = refused || !written;
        out << QString::fromUtf8(zip.Entry(index).Name) << '\t' << (written ? "written" : "refused") << '\n';
    }
    return refused || messages.any() ? 1 : 0;
}

QString DictionaryLine(const char* AKind, const TNHCustomDictionary& ADictionary)
{
    const QString langID = QString::number(ADictionary.LangID(), 16).toUpper().rightJustified(4, u'0');
    return QLatin1String(AKind) + QStringLiteral("\t0x") + langID + u'\t' + ADictionary.LanguageName() +
           u'\t' + ADictionary.GetInternalFileID();
}

// oxt F: one line per dictionary of the archive: kind, language id, language name and
// internal id.
int RunOxt(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const DictionaryMessages messages(err);
    TNHunspell hunspell;
    if (!hunspell.ReadOXT(arguments[0])) {
        err << "fmtdrv: no dictionary in " << arguments[0] << '\n';
        return 1;
    }
    for (int index = 0; index < hunspell.SpellDictionaryCount(); ++index)
        out << DictionaryLine("spell", *hunspell.GetSpellDictionary(index)) << '\n';
    for (int index = 0; index < hunspell.HyphenDictionaryCount(); ++index)
        out << DictionaryLine("hyphenation", *hunspell.GetHyphenDictionary(index)) << '\n';
    return 0;
}

// Registers the archive and makes its first dictionary of the kind active and loaded;
// null with a message when there is none.
template <typename T>
T* LoadFirstDictionary(TNHunspell& hunspell, const QString& file, T* (TNHunspell::*get)(int) const, int count,
                       QTextStream& err)
{
    if (count == 0) {
        err << "fmtdrv: no such dictionary in " << file << '\n';
        return nullptr;
    }
    T* dictionary = (hunspell.*get)(0);
    dictionary->SetActive(true);
    hunspell.UpdateAndLoadDictionaries();
    if (!dictionary->Loaded()) {
        err << "fmtdrv: cannot load " << dictionary->GetInternalFileID() << '\n';
        return nullptr;
    }
    return dictionary;
}

// spell F.oxt WORD...: "WORD ok" or "WORD wrong: suggestion, suggestion" per word, with
// the archive's first spelling dictionary.
int RunSpell(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const DictionaryMessages messages(err);
    TNHunspell hunspell;
    hunspell.ReadOXT(arguments[0]);
    const TNHSpellDictionary* dictionary = LoadFirstDictionary(
        hunspell, arguments[0], &TNHunspell::GetSpellDictionary, hunspell.SpellDictionaryCount(), err);
    if (!dictionary)
        return 1;
    for (const QString& word : arguments.mid(1)) {
        if (dictionary->Spell(word)) {
            out << word << " ok\n";
            continue;
        }
        QStringList suggestions;
        dictionary->Suggest(word, suggestions);
        out << word << " wrong: " << suggestions.join(QStringLiteral(", ")) << '\n';
    }
    return 0;
}

// hyphen F.oxt WORD: the word with "=" at its hyphenation points, by the archive's first
// hyphenation dictionary.
int RunHyphen(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const DictionaryMessages messages(err);
    TNHunspell hunspell;
    hunspell.ReadOXT(arguments[0]);
    const TNHHyphenDictionary* dictionary = LoadFirstDictionary(
        hunspell, arguments[0], &TNHunspell::GetHyphenDictionary, hunspell.HyphenDictionaryCount(), err);
    if (!dictionary)
        return 1;
    out << dictionary->Hyphenate(arguments[1]) << '\n';
    return 0;
}

const Command dictionaryCommands[] = {
    {"zip-list", "FILE", 1, 1, RunZipList},
    {"zip-extract", "FILE DIR", 2, 2, RunZipExtract},
    {"oxt", "FILE.oxt", 1, 1, RunOxt},
    {"spell", "FILE.oxt WORD...", 2, std::numeric_limits<int>::max(), RunSpell},
    {"hyphen", "FILE.oxt WORD", 2, 2, RunHyphen},
};

} // namespace

std::span<const Command> DictionaryCommands()
{
    return dictionaryCommands;
}
