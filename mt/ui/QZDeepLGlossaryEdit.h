#pragma once

#include "core/delphi/StringList.h"

#include <QDialog>
#include <QFileDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class TfrmDeepLGlossaryEdit;

enum TQZDeeplGlossaryMode
{
    gmLocal,
    gmApi
};

// Called by OK in service mode; CanClose arrives false and Message empty.
using TQZDeeplGlossarySaveEvent =
    std::function<void(TfrmDeepLGlossaryEdit* Sender, bool& CanClose, QString& Message)>;

// The editor of one glossary: a protected word list (a text file, one entry a line) or a
// glossary kept by the DeepL service (name, language pair and tab-separated entries).
class TfrmDeepLGlossaryEdit : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmDeepLGlossaryEdit(QWidget* AParent = nullptr);

    TQZDeeplGlossaryMode GlossaryMode() const;
    void SetGlossaryMode(TQZDeeplGlossaryMode AMode);
    // The word list's path in local mode; the edited glossary's ID in service mode.
    const QString& GlossaryFile() const { return fGlossaryFile; }
    void SetGlossaryFile(const QString& AValue) { fGlossaryFile = AValue; }
    void SetOnApiGlossarySave(TQZDeeplGlossarySaveEvent AEvent) { FOnApiGlossarySave = std::move(AEvent); }

    // Local mode loads the word list AGlossaryName names; service mode shows AText as the
    // entries of the glossary AGlossaryName (empty for a new one).
    void Init(const QString& AGlossaryName, const QString& AText);

    // The memo's lines as the user sees them; a final line break starts no line.
    static QStringList MemoLines(const QPlainTextEdit* AMemo);
    static void SetMemoLines(QPlainTextEdit* AMemo, const QStringList& ALines);

    QStackedWidget* pcGlossary;
    QPlainTextEdit* meLocalGlossary;
    QLineEdit* edApiGlossaryName;
    QComboBox* cbApiGlossaryLang;
    QPlainTextEdit* meApiGlossary;
    QLabel* lbGlossaryInfo;
    QPushButton* btnImport;
    QPushButton* btnExport;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnHelp;

public Q_SLOTS:
    // Cancel, Escape and the window's close button: changes are offered for saving first.
    void reject() override;

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QWidget* CreateLocalPage();
    QWidget* CreateApiPage();
    void Loaded();

    QPlainTextEdit* ShownMemo() const;
    void UpdateGlossaryInfo();
    void MemoChanged();

    void btnOKClick();
    void SaveLocalGlossary();
    void SubmitApiGlossary();
    void btnImportClick();
    void btnExportClick();

    QString ChooseGlossaryFile(QFileDialog::AcceptMode AMode, const QString& AProposedName);
    bool MayOverwrite(const QString& AFileName);
    bool LoadMemo(QPlainTextEdit* AMemo, const QString& AFileName);
    bool SaveMemo(const QPlainTextEdit* AMemo, const QString& AFileName);

    bool fAnyChanges = false;
    QString fGlossaryFile;
    TQZDeeplGlossarySaveEvent FOnApiGlossarySave;
    // Per page: the encoding of the last file loaded into its memo, used to write it back.
    std::array<delphi::TStringsEncoding, 2> FEncodings{delphi::TStringsEncoding::Ansi,
                                                       delphi::TStringsEncoding::Ansi};
};
