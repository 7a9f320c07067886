#pragma once

#include <QString>
#include <QStringList>

class TQZDataAbstractionLayer;
class TSessionModel;

// Merges the opened package project ASource into ATarget, the store of side ASide: table-of-
// contents captions, variables, config strings and topics, matched by ID through the compare
// tree. Nothing is added or deleted; entries marked "Complete (protected)" stay as they are.
// With ARemoveTranslate a changed entry loses its "Translation required" mark. ARemarks holds
// error remarks from unpacking; the HTML report lines are appended to AReport.
bool DoImportProject(TSessionModel& ASession, TQZDataAbstractionLayer& ASource,
                     TQZDataAbstractionLayer& ATarget, int ASide, bool ARemoveTranslate, QStringList ARemarks,
                     QStringList& AReport);

// The whole import of APackage (a ZIP, or the ".qzxp" of an unzipped package, which is read
// in place) into side ASide. An unsaved side is saved first when the question hook agrees.
// A ZIP is unpacked into a private temporary folder that goes when the command ends.
// AReport stays empty when nothing was imported.
bool ImportTranslationPackage(TSessionModel& ASession, int ASide, const QString& APackage,
                              bool ARemoveTranslate, QString& AReport);
