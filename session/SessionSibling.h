#pragma once

#include <QString>
#include <QtGlobal>

// What the start page shows of a master project: its language and whether its topics still
// use the old XML structure ("TIDYXML" is "0" or missing).
struct TSiblingMaster
{
    bool Opened = false;
    quint32 LCID = 0;
    bool OutdatedXmlStructure = false;
};
TSiblingMaster ReadSiblingMaster(const QString& AMaster);

// The sibling's proposed project file: the master's folder with "_" and the language code in
// upper case, the master's file name (".../Manual/manual.qzxp" gives ".../Manual_DE-DE/manual.qzxp").
QString SiblingTargetFile(const QString& AMaster, const QString& ALanguageCode);

// Copies the master Source to Target (every file of its folder with CopyStructure, else the
// project file with the schema files beside it and its "Topics", "Baggage" and "Maps"
// folders), leaving out lock files and version-control folders, then sets the copy's "LCID",
// "CHARSET" and "SYNCHRONIZEDWITHFILE" and unbinds it from version control. A target named
// as the other kind of project (".qzxz" compressed, else a folder project) gets the master's
// project written anew in its kind by the store, without further files of the master's
// folder. Errors are shown through the message hook; true only when every file was copied
// and the copy saved with its new language.
bool CreateNewProject(const QString& Source, const QString& Target, quint32 ALanguage, int ACharset,
                      bool CopyStructure, void* AOwner = nullptr);

// The create command of the start page without its window: refuses the master's own language
// and a target folder that is not empty, then creates the sibling. False, with the message
// shown, when nothing usable was made.
bool CreateLanguageSibling(const QString& AMaster, const QString& ATarget, quint32 AMasterLanguage,
                           quint32 ATargetLanguage, int ACharset, bool ACopyStructure,
                           void* AOwner = nullptr);
