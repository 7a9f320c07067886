#pragma once

#include "project/xml/QZFileList.h"
#include "project/xml/QZXMLSource.h"

#include <memory>
#include <vector>

// Holds the root source of a project, the sources chosen for configuration,
// styles and help-context numbers, and one list of every file item.
class TQZXMLSourceEnvironment
{
public:
    explicit TQZXMLSourceEnvironment(const QString& AMainSourceName);
    ~TQZXMLSourceEnvironment();
    TQZXMLSourceEnvironment(const TQZXMLSourceEnvironment&) = delete;
    TQZXMLSourceEnvironment& operator=(const TQZXMLSourceEnvironment&) = delete;

    TQZXMLSource* MainXMLSource() const { return FMainXMLSource.get(); }
    TQZXMLSource* ConfigSource() const { return FConfigSource ? FConfigSource : MainXMLSource(); }
    void SetConfigSource(TQZXMLSource* Value) { FConfigSource = Value; }
    TQZXMLSource* StylesSource() const { return FStylesSource ? FStylesSource : MainXMLSource(); }
    void SetStylesSource(TQZXMLSource* Value) { FStylesSource = Value; }
    TQZXMLSource* HelpCTXSource() const { return FHelpCTXSource ? FHelpCTXSource : MainXMLSource(); }
    void SetHelpCTXSource(TQZXMLSource* Value) { FHelpCTXSource = Value; }

    TQZFileIndex& GlobalFiles() { return FGlobalFiles; }
    TQZFileItem* Files(int Index) const { return FGlobalFiles.Items(Index); }
    int FileCount() const { return FGlobalFiles.Count(); }

    TQZXMLSource* NewXMLSource(const QString& AName) { return FMainXMLSource->NewXMLSource(AName); }
    TQZXMLSource* NewXMLSource(const QString& AName, const QString& AFileName, const QString& AFilePath)
    {
        return FMainXMLSource->NewXMLSource(AName, AFileName, AFilePath);
    }
    TQZFileItem* FindFile(QStringView AFileName) const { return FGlobalFiles.FindItem(AFileName); }
    TQZFileItem* FindFile(const QString& AFileName) const { return FGlobalFiles.FindItem(AFileName); }
    // The file item of that name, or a new one in the main source's list.
    TQZFileItem* FindOrNewFile(const QString& AFileName);
    // Room for ACount more files found or made by FindOrNewFile.
    void ReserveFiles(qsizetype ACount);
    void RemoveFile(const QString& AFileName);
    void Clear();
    int GetModifiedCount() const;
    void GetModifiedFileList(delphi::TStrings& AList, const QString& APath) const;

private:
    friend class TQZXMLSource;

    // The file item of a source made by NewXMLSourceAndFile belongs to no file
    // list; the environment keeps it so that it is freed with the project.
    TQZFileItem* NewDetachedFile(const QString& AFileName);
    void SourceDestroyed(TQZXMLSource* ASource);

    TQZFileIndex FGlobalFiles;
    std::vector<std::unique_ptr<TQZFileItem>> FDetachedFiles;
    std::unique_ptr<TQZXMLSource> FMainXMLSource;
    TQZXMLSource* FConfigSource = nullptr;
    TQZXMLSource* FStylesSource = nullptr;
    TQZXMLSource* FHelpCTXSource = nullptr;
};
