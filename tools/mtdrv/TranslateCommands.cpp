/*
 * Translate, topic and protect commands. Translate and topic share RunRecipe. It parses the
 * options, reads the text or the topic file, builds a local glossary from the --words files, and
 * passes all of it to TranslateWithLocalGlossary with connectorCall as the route to the service.
 * Protect only applies the word glossary locally and needs no connector and no key.
 */
#include "tools/mtdrv/Command.h"
#include "tools/mtdrv/Service.h"

#include "core/json/JSONObject.h"
#include "mt/QZLocalGlossary.h"
#include "mt/QZProtectedWords.h"
#include "mt/QZTranslationRecipe.h"
#include "tools/driver/CommandDriver.h"

#include <QFile>

namespace {

TQZTranslateCall connectorCall(TQZDeepLConnector& AConnector)
{
    // The lambda holds the connector by reference; RunRecipe keeps the connector alive until
    // TranslateWithLocalGlossary has returned.
    return [&AConnector](const QString& AText, const TQZTranslateOptions& AOptions) {
        // Translate requires this out-parameter, but its contents are dropped.
        QString debugString;
        const IJSONObject reply = AConnector.Translate(
            AText, AOptions.SourceLanguage, AOptions.DestLanguage, AOptions.UseXMLTags, AOptions.IgnoreTags,
            AOptions.NonSplittingTags, AOptions.GlossaryID, debugString);
        // Maps the reply fields "success", "code", "text" and "message" onto the reply struct in
        // that order.
        return TQZTranslateReply{reply->GetB(QStringLiteral("success")),
                                 int(reply->GetI(QStringLiteral("code"))),
                                 reply->GetS(QStringLiteral("text")), reply->GetS(QStringLiteral("message"))};
    };
}

// Both ways of the recipe: TEXT as plain text, or the topic file IN.xml.
int RunRecipe(const QStringList& arguments, bool AIsXML, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    TQZTranslateOptions options;
    options.DestLanguage = TakeOption(rest, QStringLiteral("--target"));
    // Topic does not take --source or --glossary, so those options stay in rest; for example,
    // "topic --target de --glossary x in.xml" leaves three items and gives the usage error.
    if (!AIsXML) {
        options.SourceLanguage = TakeOption(rest, QStringLiteral("--source"));
        options.GlossaryID = TakeOption(rest, QStringLiteral("--glossary"));
    }
    const QStringList wordFiles = TakeRepeatedOption(rest, QStringLiteral("--words"));
    // For example, "translate --target de Hello" leaves rest as ["Hello"] and passes; a missing
    // --target or a second text fails with 2.
    if (options.DestLanguage.isEmpty() || rest.size() != 1) {
        err << "mtdrv: " << (AIsXML ? "topic" : "translate") << " needs --target <code> and one "
            << (AIsXML ? "topic file" : "text") << '\n';
        return 2;
    }
    QString text = rest[0];
    // For a topic, rest[0] is a path, and the text becomes the file's UTF-8 contents.
    if (AIsXML) {
        QFile file(rest[0]);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "mtdrv: cannot read " << rest[0] << '\n';
            return 1;
        }
        text = QString::fromUtf8(file.readAll());
    }
    const std::unique_ptr<TQZDeepLConnector> connector = NewServiceConnector(err);
    if (!connector)
        return 2;
    const TQZTranslationResult result = TranslateWithLocalGlossary(
        text, AIsXML, options, BuildLocalGlossary(wordFiles), connectorCall(*connector));
    if (!result.Success) {
        QString message = result.Message;
        // If the service gave no message, a 413 code reads "Too much data"; any other code falls
        // back to result.Error.
        if (message.isEmpty())
            message = result.Code == 413 ? QStringLiteral("Too much data") : result.Error;
        return ReportServiceError(err, result.Code, message);
    }
    out << result.Text;
    // Only plain text gets a closing newline; topic XML is written exactly as it came back.
    if (!AIsXML)
        out << '\n';
    return 0;
}

int Translate(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunRecipe(arguments, false, out, err);
}

int Topic(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    return RunRecipe(arguments, true, out, err);
}

int Protect(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const QStringList wordFiles = TakeRepeatedOption(rest, QStringLiteral("--words"));
    if (rest.size() != 1) {
        err << "mtdrv: protect needs one text\n";
        return 2;
    }
    out << ProtectGlossaryWords(rest[0], BuildLocalGlossary(wordFiles)) << '\n';
    return 0;
}

// Leaves room for many repeated --words options.
constexpr int kMaxRecipeArguments = 64;

// The minimum of 3 for translate and topic covers --target, its code and the text or file.
const Command kTranslateCommands[] = {
    {"translate", "--target <code> [--source <code>] [--glossary <id>] [--words <file>]... <text>", 3,
     kMaxRecipeArguments, Translate},
    {"topic", "--target <code> [--words <file>]... <topic-file>", 3, kMaxRecipeArguments, Topic},
    {"protect", "[--words <file>]... <text>", 1, kMaxRecipeArguments, Protect},
};

} // namespace

std::span<const Command> TranslateCommands()
{
    return kTranslateCommands;
}
