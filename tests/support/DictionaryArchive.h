#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Entries of an archive: name with "/" separators, content.
using ArchiveEntries = QList<QPair<QByteArray, QByteArray>>;

// True when the en_US Hunspell dictionary and hyphenation patterns are installed.
bool HasEnUsDictionaries();

// An office extension with the installed en_US dictionary below "dict/": a description
// with several display names, a manifest naming "dictionaries.xcu", and that configuration
// with a spelling definition whose locations are "it" items with "%origin%/" paths and a
// hyphenation definition, both for ALocale.
ArchiveEntries EnUsOxtEntries(const QByteArray& ALocale = "en-US");

// Writes the entries deflated; false when the archive cannot be written.
bool WriteZipArchive(const QString& APath, const ArchiveEntries& AEntries);
