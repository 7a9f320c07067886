#pragma once

#include "core/delphi/StringList.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform::registry {
class TRegistry;
}

// The user's preferences while the program runs, with the recently used documents and
// workspaces, the custom symbols and the outside version-control tools. Values are
// registry strings of the current user: "0" and "1" for Booleans (only "0" means off),
// decimal numbers. Registry errors never surface: an unreadable value counts as missing,
// an unwritable one is skipped.
class TQZUserRegSettings
{
public:
    // Every field but the font and the lists starts zero or empty.
    TQZUserRegSettings();

    void LoadFromRegistry(platform::registry::TRegistry& ARegistry, const QString& AKey);
    // From our own key once it holds "CheckUpdateInterval", else from the earlier product's.
    void LoadFromRegistry();
    void SaveToRegistry(platform::registry::TRegistry& ARegistry, const QString& AKey) const;

    // Recently used documents, in memory only: lines of the file name, "=" and the topics
    // (the name alone without topics), each with its pinned flag as object. A file name
    // given to these is first cut at its first "=".
    int MRUIndexOfDocument(const QString& AFileName) const;
    void AddDocumentToMRU(const QString& AFileName, const QString& ATopics);
    void UpdateMRUDocumentTopics(const QString& AFileName, const QString& ATopics);
    QString GetMRUDocumentTopics(const QString& AFileName) const;
    void SetMRUPinned(const QString& AFileName, bool APinned);
    bool GetMRUPinned(const QString& AFileName) const;
    bool IsFavoriteDocument(const QString& AFileName) const;
    void RemoveDocumentFromMRU(const QString& AFileName);

    // Recently used workspaces, numbered registry values; at most 15.
    void AddWorkspaceToMRU(const QString& AFileName);
    void RemoveWorkspaceFromMRU(const QString& AFileName);
    // The stored files that still exist (carefully: remote and removable ones count); a list
    // found only under the earlier product's key is copied to ours.
    void GetMRUWorkspaceDocuments(QStringList& AList, bool APinned);
    void StoreMRUWorkspaceDocuments(const QStringList& AList, bool APinned);
    int GetMRUWorkspaceDocumentCount() const { return MRUWorkspaces.Count(); }

    void GetCustomSymbols(QStringList& AList);
    void StoreCustomSymbols(const QStringList& AList);

    // Registers the enabled tools anew with the installed tool manager.
    void ApplyVersionControlSettings() const;
    // Reads the tool fields by their names; they are never written back.
    void LoadVersionControlSettings(platform::registry::TRegistry& ARegistry, const QString& AKey);

    QFont UIFont;
    delphi::TStringList MRUFiles;
    delphi::TStringList MRUWorkspaces;

    bool ApplicationShowHint = false;
    bool ApplicationShowHintExplorer = false;
    bool ProjectTranslateToggleSingleClick = false;
    bool EditorShowSymbols = false;
    bool EditorShowSpaces = false;
    int EditorZoom = 0;

    // Not stored: kept until the program ends.
    bool EditorTableGridLines = false;
    bool EditorShowTopicPreview = false;
    quint8 EditorRulerUnits = 0;
    QString EditorXMLFontName;
    int EditorXMLFontSize = 0;
    QString LastOpenDir;
    QString LastFigureLabel;
    QString LastTableLabel;
    QString LastUserLabel;
    QString VistrelEditor;
    bool VersionControlSVNenabled = false;
    QString VersionControlSVNexe;
    QString VersionControlSVNcmd;
    QString VersionControlSVNmerge;
    bool VersionControlGITenabled = false;
    QString VersionControlGITexe;
    QString VersionControlGITcmd;
    bool VersionControlCUSTOMenabled = false;
    QString VersionControlCUSTOMdir;
    QString VersionControlCUSTOMcmd;
    int VersionControlCUSTOMdirLevels = 0;
    bool VersionControlAutoClose = false;
    bool SuppressDropboxWarning = false;
};

// The one settings object of the program, made and freed by the main functions; null
// outside that span.
extern TQZUserRegSettings* UserSettings;
