/*
 * Holds what every store medium shares: the store, the project file and its folder, defaults for
 * optional operations, and the relative names that history copies use. The free functions choose
 * the concrete medium. ProjectFileTypeOf settles the kind from an explicit type or from the
 * extension. MakeStoreMedium then builds a folder or archive medium for that kind.
 */
#include "project/store/QZStoreMedium.h"

#include "core/QZStrUtils.h"
#include "project/store/QZArchiveMedium.h"
#include "project/store/QZFolderMedium.h"
#include "project/store/QZXmlDAL.h"

#include <QDir>

TQZStoreMedium::TQZStoreMedium(TQZXmlDAL& AStore, const QString& AProjectFile)
    : FStore(AStore), FProjectFile(AProjectFile), FProjectPath(ExtractFilePathEx(AProjectFile))
{}

TQZStoreMedium::~TQZStoreMedium() = default;

// The base medium never reports outside changes.
bool TQZStoreMedium::SourcesChangedOutside(TQZXMLSource&) const
{
    return false;
}

std::unique_ptr<TQZMediumBatch> TQZStoreMedium::BeginBatch()
{
    // The default batch's End does nothing and never raises.
    return std::make_unique<TQZMediumBatch>();
}

QString TQZStoreMedium::RelativeName(const QString& AName) const
{
    // A full name inside the project folder loses that folder, ignoring letter case. For example,
    // with project path "/p/", the entry "/P/img/a.png" becomes "img/a.png" before normalizing. A
    // full name outside the folder keeps its full form.
    QString relative = TQZXmlDAL::EntryName(AName);
    if (!IsRelativePath(relative)) {
        // The root gets "/" separators and one trailing slash, so "/p" cannot match the start of
        // "/pq/x".
        const QString root = IncludeTrailingSlash(QDir::fromNativeSeparators(FProjectPath));
        if (relative.startsWith(root, Qt::CaseInsensitive))
            relative = relative.mid(root.size());
    }
    return NormalizeRelativePath(relative);
}

// History copies keep the stored file's folders below the history folder, so that files
// of the same name in different folders keep their own copies.
QString TQZStoreMedium::HistoryPrefix(const QString& AFileName) const
{
    // For example, "img/a.png" gives the history folder, then "/img/a.png.~".
    return kQZHistoryFolder + u'/' + RelativeName(AFileName) + QStringLiteral(".~");
}

TQZXmlProjectFileType ProjectFileTypeOf(const QString& AFileName, TQZXmlProjectFileType AFileType)
{
    if (AFileType != qzpftUnknown)
        return AFileType;
    // Only ".qzxz", in any letter case, means an archive; any other extension, or none, gives a
    // folder project.
    return ExtractFileExtEx(AFileName).compare(QStringLiteral(".qzxz"), Qt::CaseInsensitive) == 0
               ? qzpftZipBased
               : qzpftFileBased;
}

std::unique_ptr<TQZStoreMedium> MakeStoreMedium(TQZXmlDAL& AStore, TQZXmlProjectFileType AFileType,
                                                const QString& AProjectFile)
{
    switch (AFileType) {
    case qzpftFileBased:
        return std::make_unique<TQZFolderMedium>(AStore, AProjectFile);
    case qzpftZipBased:
        return std::make_unique<TQZArchiveMedium>(AStore, AProjectFile);
    // qzpftUnknown falls here, so an unknown kind must be settled (as ProjectFileTypeOf does)
    // before calling.
    default:
        return nullptr;
    }
}

bool SameKindOfMedium(const TQZStoreMedium& AOne, const TQZStoreMedium& AOther)
{
    return AOne.FileType() == AOther.FileType();
}

std::unique_ptr<TQZStoreMedium> MakeEmptyStoreMedium(TQZXmlDAL& AStore)
{
    // A folder medium with an empty project file name.
    return MakeStoreMedium(AStore, qzpftFileBased, QString());
}
