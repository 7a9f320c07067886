/*
 * Assembles an office extension package around the en_US Hunspell and hyphenation files installed
 * on the system, and writes archives with libzip. HasEnUsDictionaries checks the three fixed
 * paths, so a test can skip before EnUsOxtEntries reads them. The entries pair archive names with
 * either the XML texts held here or the bytes of the installed files. WriteZipArchive takes any
 * list of entries, so tests can also pass altered ones.
 */
#include "tests/support/DictionaryArchive.h"

#include <QFile>
#include <zip.h>

namespace {
const char kEnUsAffix[] = "/usr/share/hunspell/en_US.aff";
const char kEnUsWords[] = "/usr/share/hunspell/en_US.dic";
const char kEnUsPatterns[] = "/usr/share/hyphen/hyph_en_US.dic";

// A missing or unreadable file yields an empty QByteArray, so its archive entry is still written,
// with no content.
QByteArray InstalledFile(const char* APath)
{
    QFile file(QString::fromLatin1(APath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The display-name block names the "en" language twice and "de" once.
const char kDescription[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<description xmlns="http://openoffice.org/extensions/description/2006" xmlns:xlink="http://www.w3.org/1999/xlink">
  <version value="2024.07"/>
  <identifier value="org.lingrove.dictionaries.en"/>
  <display-name>
    <name lang="en">English spelling &amp; hyphenation</name>
    <name lang="de">Englische Rechtschreibung</name>
    <name lang="en">English (again)</name>
  </display-name>
  <publisher>
    <name xlink:href="https://example.org/" lang="en">Example Publisher</name>
  </publisher>
</description>
)";

// The manifest lists only dictionaries.xcu and description.xml. The files below "dict/" are
// reached through the paths in the configuration.
const char kManifest[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="http://openoffice.org/2001/manifest">
  <manifest:file-entry manifest:media-type="application/vnd.sun.star.configuration-data"
                       manifest:full-path="dictionaries.xcu"/>
  <manifest:file-entry manifest:media-type="application/vnd.sun.star.package-bundle-description"
                       manifest:full-path="description.xml"/>
</manifest:manifest>
)";

// The spelling locations start right after <value>: blanks before the first item would
// stay in the text.
const char kConfiguration[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:component-data xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema"
    oor:name="Linguistic" oor:package="org.openoffice.Office">
  <node oor:name="ServiceManager">
    <node oor:name="Dictionaries">
      <node oor:name="HunSpellDic_en_US" oor:op="fuse">
        <prop oor:name="Locations" oor:type="oor:string-list">
          <value><it>%origin%/dict/en_US.aff</it>
                 <it>%origin%/dict/en_US.dic</it></value>
        </prop>
        <prop oor:name="Format" oor:type="xs:string">
          <value>DICT_SPELL</value>
        </prop>
        <prop oor:name="Locales" oor:type="oor:string-list">
          <value>LOCALE</value>
        </prop>
      </node>
      <node oor:name="HyphDic_en_US" oor:op="fuse">
        <prop oor:name="Locations" oor:type="oor:string-list">
          <value>%origin%/dict/hyph_en_US.dic</value>
        </prop>
        <prop oor:name="Format" oor:type="xs:string">
          <value>DICT_HYPH</value>
        </prop>
        <prop oor:name="Locales" oor:type="oor:string-list">
          <value>LOCALE</value>
        </prop>
      </node>
    </node>
  </node>
</oor:component-data>
)";
} // namespace

// All three paths must exist, and any one missing gives false.
bool HasEnUsDictionaries()
{
    return QFile::exists(QString::fromLatin1(kEnUsAffix)) && QFile::exists(QString::fromLatin1(kEnUsWords)) &&
           QFile::exists(QString::fromLatin1(kEnUsPatterns));
}

ArchiveEntries EnUsOxtEntries(const QByteArray& ALocale)
{
    // Every "LOCALE" in the configuration is replaced, so both Locales properties get ALocale;
    // with the default, each reads <value>en-US</value>. replace works on a temporary QByteArray,
    // so kConfiguration itself is untouched.
    return {{"description.xml", kDescription},
            {"META-INF/manifest.xml", kManifest},
            {"dictionaries.xcu", QByteArray(kConfiguration).replace("LOCALE", ALocale)},
            {"dict/en_US.aff", InstalledFile(kEnUsAffix)},
            {"dict/en_US.dic", InstalledFile(kEnUsWords)},
            {"dict/hyph_en_US.dic", InstalledFile(kEnUsPatterns)}};
}

bool WriteZipArchive(const QString& APath, const ArchiveEntries& AEntries)
{
    int error = 0;
    // ZIP_TRUNCATE drops whatever an existing file at APath held, so the archive ends up with
    // exactly AEntries.
    zip_t* archive = zip_open(QFile::encodeName(APath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, content] : AEntries) {
        // The last argument 0 tells libzip not to free the buffer. The buffer points into a
        // QByteArray owned by AEntries, which therefore must stay alive until zip_close.
        zip_source_t* source =
            zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        // When zip_file_add fails, the archive has not taken over the source, so it is freed here,
        // and zip_discard drops the archive without writing it. ZIP_FL_OVERWRITE lets a later
        // entry with a duplicate name replace the earlier one.
        if (!source || zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The buffers are read when the archive is closed, while the entries still hold them.
    return zip_close(archive) == 0;
}
