#pragma once

#include "core/delphi/StringList.h"
#include "project/xml/QZCustomXMLReader.h"

// Reads the values of the config group "VersionControlSystem" and the folders
// of the project's files and included XML files, before the project is opened.
class TQZXMLVersionControlSettingsScanner : public TQZCustomXMLReader
{
public:
    TQZXMLVersionControlSettingsScanner();
    delphi::TStringList& ResultList() { return FResultList; }
    delphi::TStringList& PathList() { return FPathList; }
    const QString& BasePath() const { return FBasePath; }
    void SetBasePath(const QString& Value) { FBasePath = Value; }

protected:
    void BeginParse() override;
    void HandleTag(xml::Tokenizer& AParser) override;
    void HandleText(xml::Tokenizer& AParser) override;
    void IncludeOpened(const QString& AIncludeName, std::unique_ptr<delphi::TStream>& AStream) override;

private:
    void AddFolderOf(const QString& AName);

    delphi::TStringList FResultList;
    delphi::TStringList FPathList;
    QString FValueName;
    bool FInSection = false;
    QString FBasePath;
};
