#pragma once

#include <QString>
#include <array>

enum TVersionType
{
    vtCompanyName,
    vtFileDescription,
    vtFileVersion,
    vtInternalName,
    vtLegalCopyright,
    vtLegalTradeMark,
    vtOriginalFileName,
    vtProductName,
    vtProductVersion,
    vtComments,
};

constexpr int QZVersionTypeCount = vtComments + 1;

// The ten standard version strings of a program file, read once. Our programs carry
// theirs from the build; any other file has none, so all ten read empty.
class TVersionInfo
{
public:
    // The running program's strings.
    static TVersionInfo Create();
    // The named file's strings; an empty name means the running program.
    static TVersionInfo CreateFromFile(const QString& AFileName);

    QString GetVersionInfo(TVersionType AType) const { return FVersionInfo[AType]; }

    QString CompanyName() const { return GetVersionInfo(vtCompanyName); }
    QString FileDescription() const { return GetVersionInfo(vtFileDescription); }
    QString FileVersion() const { return GetVersionInfo(vtFileVersion); }
    QString InternalName() const { return GetVersionInfo(vtInternalName); }
    QString LegalCopyright() const { return GetVersionInfo(vtLegalCopyright); }
    QString LegalTradeMark() const { return GetVersionInfo(vtLegalTradeMark); }
    QString OriginalFileName() const { return GetVersionInfo(vtOriginalFileName); }
    QString ProductName() const { return GetVersionInfo(vtProductName); }
    QString ProductVersion() const { return GetVersionInfo(vtProductVersion); }
    QString Comments() const { return GetVersionInfo(vtComments); }

    // The name under which a string is kept, as "FileVersion".
    static QString VersionTypeName(TVersionType AType);

private:
    std::array<QString, QZVersionTypeCount> FVersionInfo;
};
