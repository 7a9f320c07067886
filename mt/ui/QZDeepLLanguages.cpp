/*
 * Holds the translation service's languages as one table, built on the first call and then shared.
 * Each row has the code, a display name translated under the "TDeepLPluginForm" context, the index
 * of its flag glyph, and whether the language is offered as a source, a target or both.
 * DeepLLanguageIndex finds a row by its code, ignoring letter case.
 */
#include "mt/ui/QZDeepLLanguages.h"

#include <QCoreApplication>

namespace {

// The name is translated when the static table is built, that is, on the first call of
// DeepLLanguages. A translator installed after that call does not change the names.
TLanguageRec deepLLanguage(const char* AShortCut, const char* ADescription, int AImageIndex, bool ASource,
                           bool ATarget)
{
    return TLanguageRec{QString::fromLatin1(AShortCut),
                        QCoreApplication::translate("TDeepLPluginForm", ADescription), AImageIndex, ASource,
                        ATarget};
}

} // namespace

const QList<TLanguageRec>& DeepLLanguages()
{
    // The order sets the table indices that DeepLLanguageIndex returns. EN and PT appear only as
    // sources, and their regional variants only as targets; the variants reuse a flag (EN-GB and
    // EN both use 0, PT and PT-PT both use 8).
    static const QList<TLanguageRec> languages{
        deepLLanguage("EN", "English", 0, true, false),
        deepLLanguage("EN-GB", "English (British)", 0, false, true),
        deepLLanguage("EN-US", "English (U.S.)", 1, false, true),
        deepLLanguage("DE", "German", 2, true, true),
        deepLLanguage("ES", "Spanish", 3, true, true),
        deepLLanguage("FR", "French", 4, true, true),
        deepLLanguage("IT", "Italian", 5, true, true),
        deepLLanguage("NL", "Dutch", 6, true, true),
        deepLLanguage("PL", "Polish", 7, true, true),
        deepLLanguage("PT", "Portuguese", 8, true, false),
        deepLLanguage("PT-PT", "Portuguese", 8, false, true),
        deepLLanguage("PT-BR", "Portuguese (Brazilian)", 9, false, true),
        deepLLanguage("RU", "Russian", 10, true, true),
        deepLLanguage("JA", "Japanese", 11, true, true),
        deepLLanguage("ZH", "Chinese (simplified)", 12, true, true),
        deepLLanguage("BG", "Bulgarian", 13, true, true),
        deepLLanguage("CS", "Czech", 14, true, true),
        deepLLanguage("DA", "Danish", 15, true, true),
        deepLLanguage("EL", "Greek", 16, true, true),
        deepLLanguage("ET", "Estonian", 17, true, true),
        deepLLanguage("FI", "Finnish", 18, true, true),
        deepLLanguage("HU", "Hungarian", 19, true, true),
        deepLLanguage("LT", "Lithuanian", 20, true, true),
        deepLLanguage("LV", "Latvian", 21, true, true),
        deepLLanguage("RO", "Romanian", 22, true, true),
        deepLLanguage("SK", "Slovak", 23, true, true),
        deepLLanguage("SL", "Slovenian", 24, true, true),
        deepLLanguage("SV", "Swedish", 25, true, true),
        deepLLanguage("TR", "Turkish", 26, true, true),
        deepLLanguage("UK", "Ukrainian", 27, true, true),
        deepLLanguage("ID", "Indonesian", 28, true, true),
    };
    return languages;
}

// A linear scan that returns the first row matching the code, ignoring case; for example, "pt-br"
// gives 11. Returns -1 when no row matches.
int DeepLLanguageIndex(const QString& AShortCut)
{
    const QList<TLanguageRec>& languages = DeepLLanguages();
    for (int index = 0; index < languages.size(); ++index)
        if (languages[index].ShortCut.compare(AShortCut, Qt::CaseInsensitive) == 0)
            return index;
    return -1;
}
