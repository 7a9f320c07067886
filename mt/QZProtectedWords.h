#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

struct TLocalGlossary;

namespace mt {
class GlossaryIndex;
}

// The element the translation service is told to leave alone.
inline constexpr QLatin1StringView kProtectTagName("qzprtct");
inline constexpr QLatin1StringView kProtectOpenTag("<qzprtct>");
inline constexpr QLatin1StringView kProtectCloseTag("</qzprtct>");

// Hooks for every text before protection and after translation; both keep the text as it is.
QString PreprocessTranslationText(const QString& AText);
QString PostprocessTranslationText(const QString& AText, bool AIsXML);

// Replaces glossary sources by their targets in one pass from the left; at each position the
// sources are tried from the last index down. Then every span from U+2770 "%" to "%" U+2771
// that has at least four characters after its "%" is wrapped in "qzprtct" (spans do not nest).
QString ProtectGlossaryWords(const QString& AText, const TLocalGlossary& AGlossary);
// The same with the glossary's index built beforehand, for callers that protect many texts.
QString ProtectGlossaryWords(const QString& AText, const TLocalGlossary& AGlossary,
                             const mt::GlossaryIndex& AIndex);

// Every "<qzprtct>" and "</qzprtct>" removed.
QString RemoveProtectTags(const QString& AText);

// Protected text as XML element content: "&", "<" and ">" escaped everywhere except in
// the "qzprtct" tags themselves.
QString EscapeProtectedText(QStringView AText);
// XML element content as text: the predefined entities and character references decoded.
QString UnescapeXmlText(const QString& AText);
