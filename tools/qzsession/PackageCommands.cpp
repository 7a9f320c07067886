/*
 * Implements qzsession export, import and sibling. Export and import open a translation project
 * alone on the right side of a two-column session model, after installing console hooks that print
 * messages to stderr and answer every question with Yes. Export then writes that side to a
 * package; import applies a package to it and saves it. Sibling checks a language code against the
 * language table, reads the master's header and creates a new language sibling from the master's
 * LCID and the code's LCID and charset.
 */
#include "tools/qzsession/PackageCommands.h"

#include "core/QZCharsets.h"
#include "core/QZHooks.h"
#include "core/QZLanguages.h"
#include "core/QZLocaleData.h"
#include "session/SessionExport.h"
#include "session/SessionImport.h"
#include "session/SessionModel.h"
#include "session/SessionSibling.h"
#include "shell/QZProjectFileLookup.h"

#include <QFileInfo>

namespace {

// Relative names are resolved against the current directory before reaching the session and
// package code.
QString Absolute(const QString& AFileName)
{
    return QFileInfo(AFileName).absoluteFilePath();
}

// A code the language table knows, read as the lookup reads it: "de-de", "de" for "de-de",
// or the language of "de-xx". The lookup itself takes any other code for English.
bool IsKnownLanguageCode(const QString& ACode)
{
    // Examples of the forms tried: "de" tries "de" and "de-de"; "de-xx" tries "de-xx" and "de". A
    // code of any other length without a dash is tried only as given. Every form is compared with
    // every table entry, ignoring case.
    QStringList forms{ACode};
    const qsizetype dash = ACode.indexOf(u'-');
    if (ACode.size() == 2)
        forms << ACode + u'-' + ACode;
    else if (dash > 0)
        forms << ACode.left(dash);
    const TQZLanguageTable& table = LanguageTable();
    for (int index = 0; index < table.Count(); ++index) {
        for (const QString& form : forms) {
            if (table.Code(index).compare(form, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// Messages go to stderr; every question is answered Yes.
void InstallConsoleHooks(QTextStream& err)
{
    // Both lambdas capture err by reference and nothing here removes them, so the stream must
    // outlive any later hook call.
    QZShowMessageHook = [&err](void*, int, const QString& AText) {
        err << "qzsession: " << AText << '\n';
    };
    QZAskQuestionHook = [&err](void*, int, const QString&, const QStringList&, const QString& AText) {
        err << "qzsession: " << AText << " Yes\n";
        return 1;
    };
}

// The translation alone on the right side, as a session over it would hold it.
bool OpenTranslation(TSessionModel& ASession, const QString& AProject)
{
    // Two columns, so RightSide names the column the translation is opened into.
    ASession.SetColumnCount(2);
    return ASession.OpenProject(ASession.RightSide(), Absolute(AProject), false);
}

int Export(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    InstallConsoleHooks(err);
    InstallPackagePictureLookup();
    TSessionModel session;
    if (!OpenTranslation(session, arguments[0]))
        return 1;
    QString report;
    const bool written =
        ExportTranslationPackage(session, session.RightSide(), Absolute(arguments[1]), true, report);
    out << report << '\n';
    // Success needs both the export's result and an existing output file at the given path; the
    // report is printed in either case.
    return written && QFileInfo::exists(arguments[1]) ? 0 : 1;
}

int Import(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList files = arguments;
    // --keep-flags may stand anywhere among the arguments. Removing it leaves the two file names
    // in order, and its presence passes false as the import's flag argument.
    const bool keepFlags = files.removeAll(QStringLiteral("--keep-flags")) > 0;
    if (files.size() != 2) {
        err << "qzsession: import needs a translation and a package\n";
        return 2;
    }
    InstallConsoleHooks(err);
    TSessionModel session;
    if (!OpenTranslation(session, files[0]))
        return 1;
    QString report;
    // A failed import exits 1 without printing the report or saving anything.
    if (!ImportTranslationPackage(session, session.RightSide(), Absolute(files[1]), !keepFlags, report))
        return 1;
    out << report << '\n';
    // The right side is saved only after a successful import, and a failed save exits 1.
    return session.InternalSave(session.RightSide()) ? 0 : 1;
}

int Sibling(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    QStringList values = arguments;
    const bool projectOnly = values.removeAll(QStringLiteral("--project-only")) > 0;
    if (values.size() != 3) {
        err << "qzsession: sibling needs a master, a target and a language code\n";
        return 2;
    }
    // The code is checked before any file is read, so a bad code exits 2 without opening the
    // master.
    if (!IsKnownLanguageCode(values[2])) {
        err << "qzsession: unknown language code \"" << values[2] << "\"\n";
        return 2;
    }
    InstallConsoleHooks(err);
    const QString master = Absolute(values[0]);
    const TSiblingMaster info = ReadSiblingMaster(master);
    if (!info.Opened) {
        err << "qzsession: cannot open " << master << '\n';
        return 1;
    }
    // An outdated XML structure is only reported; the sibling is still created.
    if (info.OutdatedXmlStructure)
        err << "qzsession: XML Structure Outdated\n";
    // The source language is the master's LCID. The target LCID comes from the given code, and the
    // charset is derived from that target LCID.
    const quint32 language = LanguageCodeToLCID(values[2]);
    return CreateLanguageSibling(master, Absolute(values[1]), info.LCID, language, LCIDToCharset(language),
                                 !projectOnly)
               ? 0
               : 1;
}

// The minimum and maximum counts include the optional flags, so import takes 2 or 3 arguments and
// sibling 3 or 4. Each handler checks the count again after removing its flag.
const Command kPackageCommands[] = {
    {"export", "<translation.qzxp> <out.zip>", 2, 2, Export},
    {"import", "<translation.qzxp> <package> [--keep-flags]", 2, 3, Import},
    {"sibling", "<master.qzxp> <target.qzxp> <language code> [--project-only]", 3, 4, Sibling},
};

} // namespace

std::span<const Command> PackageCommands()
{
    return kPackageCommands;
}
