#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
class QWidget;

// The extension that a filter of "description|pattern" pairs gives for its entry
// FilterIndex (from 1): the characters of the pattern up to the first ",", ";" or "|",
// without "*", "." and "?" (so "*.png;*.jpg" gives "png").
QString DefaultExtFromFilter(const QString& Filter, int FilterIndex);

// A file-open dialog (Qt's own, not the desktop's) that can hide the places bar, carry
// extension panels below or to the right, follow the selected file type with the file
// name's extension, and switch the running dialog to another folder.
class TQZOpenDialog
{
public:
    using TDialogResizeEvent = std::function<void(TQZOpenDialog* Sender, int NewWidth, int NewHeight)>;
    using TDialogEvent = std::function<void(TQZOpenDialog* Sender)>;

    explicit TQZOpenDialog(QWidget* AOwner = nullptr);
    ~TQZOpenDialog();

    QString Filter;
    int FilterIndex = 1;
    QString FileName;
    QString DefaultExt;
    QString InitialDir;
    QString Title;

    bool ShowPlacesBar() const { return fShowPlacesBar; }
    void SetShowPlacesBar(bool Value) { fShowPlacesBar = Value; }
    // Not owned; they return to their parents when the dialog closes.
    void SetBottomExtension(QWidget* Value) { fBottomExtension = Value; }
    void SetRightExtension(QWidget* Value) { fRightExtension = Value; }
    void SetOnResize(TDialogResizeEvent Value) { fOnResize = std::move(Value); }
    // Once the running dialog holds its extensions, before it shows.
    void SetOnShow(TDialogEvent Value) { fOnShow = std::move(Value); }
    // The file chosen in the list or typed into the name field changed; SelectedFile() names it.
    void SetOnSelectionChange(TDialogEvent Value) { fOnSelectionChange = std::move(Value); }
    // After the user chose another filter entry (FilterIndex is already set).
    void SetOnTypeChange(TDialogEvent Value) { fOnTypeChange = std::move(Value); }
    // The file last chosen in the running dialog, else FileName.
    QString SelectedFile() const;

    // The running dialog while Execute runs.
    QFileDialog* DialogHandle() const { return fParentWnd; }
    bool Execute();
    // Sets DefaultExt from the selected filter and gives the typed file name that extension.
    void TypeChanged();
    // Switches the running dialog to the folder; folders that do not exist are ignored.
    void SetFolderExt(const QString& newFolder);

private:
    QStringList QtFilters() const;
    void AttachExtensions();
    void DetachExtensions();
    void ReportSelection(const QString& AFile);
    static void ShowDetailsInFull(QFileDialog& ADialog);

    QWidget* fOwner;
    bool fShowPlacesBar = true;
    QWidget* fBottomExtension = nullptr;
    QWidget* fRightExtension = nullptr;
    QWidget* fBottomExtensionParent = nullptr;
    QWidget* fRightExtensionParent = nullptr;
    QFileDialog* fParentWnd = nullptr;
    TDialogResizeEvent fOnResize;
    QString fSelectedFile;
    TDialogEvent fOnShow;
    TDialogEvent fOnSelectionChange;
    TDialogEvent fOnTypeChange;
};
