/*
 * Saves PNG screenshots of the DeepL plugin panel and of the bulk translate dialog, printing each
 * saved path. SaveDeepLShots starts a fake DeepL service, adds a glossary, and sets up
 * TShotChannels to answer the panel's config and command requests from memory. It then feeds a
 * project state and a selection through the bus and shoots each tab, plus two glossary edit
 * dialogs opened and cancelled by shootModal. SaveBulkTranslateShot opens demo projects as a
 * session, selects up to three topics and shoots the translate dialog. Both return false if setup,
 * a row lookup or an image write fails.
 */
#include "tools/appshots/DeepLShots.h"

#include "app/uMain.h"
#include "app/uSession.h"
#include "app/uTranslate.h"
#include "core/QZCommunicationBase.h"
#include "core/delphi/StringList.h"
#include "core/json/JSONObject.h"
#include "gfx/ScreenDPI.h"
#include "mt/QZDeepLConnector.h"
#include "mt/ui/QZDeepLApiGlossaryPage.h"
#include "mt/ui/QZDeepLPluginForm.h"
#include "mt/ui/QZDeepLProtectedPage.h"
#include "session/SessionModel.h"
#include "tests/support/DemoProjects.h"
#include "tests/support/FakeDeepL.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// The main window's part of the bus for a panel on its own: settings kept in memory, and an
// editor that takes every replacement but converts no topic XML.
class TShotChannels
{
public:
    // Seeds system settings with a key, the fake's base URL and two hotkey values, and project
    // settings with a language pair, so the first config request finds them.
    explicit TShotChannels(const QByteArray& ABaseUrl)
    {
        FSystem->PutS(QStringLiteral("apikey"), QStringLiteral("k"));
        FSystem->PutS(QStringLiteral("baseurl"), QString::fromLatin1(ABaseUrl));
        FSystem->PutS(QStringLiteral("hotkeytranslate"), QString::number(0x4000 | 'T'));
        FSystem->PutS(QStringLiteral("hotkeyreplace"), QString::number(0x4000 | 'R'));
        FProject->PutS(QStringLiteral("sourcelang"), QStringLiteral("EN"));
        FProject->PutS(QStringLiteral("destlang"), QStringLiteral("DE"));
        TQZCommBase::Instance()->OpenConfigChannel(TQZConfigEvent::bind(this, &TShotChannels::Config));
        // Claims the four editor commands, so the panel's requests reach Command below.
        TQZCommBase::Instance()->OpenCommandChannel(
            TQZCommandEvent::bind(this, &TShotChannels::Command),
            {QStringLiteral("ReplaceText"), QStringLiteral("ReplaceHTML"), QStringLiteral("ReplaceXML"),
             QStringLiteral("GetRVFromXML")});
    }
    ~TShotChannels()
    {
        // Closes both channels with bindings to the same object and members used when opening
        // them.
        TQZCommBase::Instance()->CloseConfigChannel(TQZConfigEvent::bind(this, &TShotChannels::Config));
        TQZCommBase::Instance()->CloseCommandChannel(TQZCommandEvent::bind(this, &TShotChannels::Command));
    }
    // Copying is disabled because the bus holds bindings to this exact object.
    TShotChannels(const TShotChannels&) = delete;
    TShotChannels& operator=(const TShotChannels&) = delete;

private:
    IJSONObject Config(TQZCommBase*, const QString& ALocation, const QString&, const QString& AAction,
                       const IJSONObject& APayload)
    {
        // The system location uses FSystem; any other location uses FProject.
        IJSONObject& stored = ALocation == u"system" ? FSystem : FProject;
        // setconfig replaces the stored object with a clone of the payload and answers an empty
        // success reply, and a setconfig without payload keeps the old settings. Other actions get
        // a clone of the stored settings with success added.
        if (AAction == u"setconfig" && APayload)
            stored = APayload->Clone();
        IJSONObject reply = AAction == u"setconfig" ? NewJSONObject() : stored->Clone();
        reply->PutB(QStringLiteral("success"), true);
        return reply;
    }

    IJSONObject Command(TQZCommBase*, const QString& ACommand, const IJSONObject&)
    {
        IJSONObject reply = NewJSONObject();
        // Replace commands report success, but GetRVFromXML reports failure, so no topic XML is
        // converted.
        reply->PutB(QStringLiteral("success"), ACommand != u"GetRVFromXML");
        return reply;
    }

    IJSONObject FSystem = NewJSONObject();
    IJSONObject FProject = NewJSONObject();
};

bool writeShot(const QPixmap& AShot, const QDir& AOut, const QString& AName)
{
    const QString path = AOut.filePath(AName + QStringLiteral(".png"));
    // On failure the path goes to stderr and false is returned; on success the path is printed to
    // stdout.
    if (!AShot.save(path, "PNG")) {
        std::fprintf(stderr, "appshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool shoot(QWidget& AWidget, const QDir& AOut, const QString& AName)
{
    // Processing events after show lets layout and painting finish before grab.
    AWidget.show();
    QApplication::processEvents();
    return writeShot(AWidget.grab(), AOut, AName);
}

// Clicks AButton, which opens a modal dialog, and draws the dialog once it is up; the dialog
// is then cancelled, so nothing it would write is written.
bool shootModal(QPushButton& AButton, const QDir& AOut, const QString& AName)
{
    bool saved = false;
    // The timer fires inside the dialog's own loop started by click, so activeModalWidget is the
    // dialog. If no dialog is up, saved stays false.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        QApplication::processEvents();
        saved = writeShot(dialog->grab(), AOut, AName);
        // Closing ends the dialog's loop, which lets click return.
        dialog->close();
    });
    AButton.click();
    return saved;
}

bool selectRow(QListWidget& AList, const QString& AText)
{
    // Matches by substring and makes the first hit current.
    const QList<QListWidgetItem*> found = AList.findItems(AText, Qt::MatchContains);
    if (found.isEmpty())
        return false;
    AList.setCurrentItem(found.first());
    return true;
}

// A service glossary of product names beside the fake's own two.
bool createProductsGlossary(const QByteArray& ABaseUrl)
{
    TQZDeepLConnector connector;
    IJSONObject config = NewJSONObject();
    config->PutS(QStringLiteral("apikey"), QStringLiteral("k"));
    config->PutS(QStringLiteral("baseurl"), QString::fromLatin1(ABaseUrl));
    connector.Init(config);
    delphi::TStringList entries;
    entries.Add(QStringLiteral("Hafenhandbuch\tHarbor Manual"));
    entries.Add(QStringLiteral("Liegeplatz\tBerth"));
    entries.Add(QStringLiteral("Lotse\tPilot"));
    // Creates a DE to EN glossary from three tab-separated pairs and returns the reply's success
    // flag.
    return connector
        .GlossaryCreate(QStringLiteral("Products"), QStringLiteral("DE"), QStringLiteral("EN"), entries)
        ->GetB(QStringLiteral("success"));
}

} // namespace

bool SaveDeepLShots(const QDir& AOut)
{
    FakeDeepL service;
    QTemporaryDir words;
    // The glossary must exist on the fake before the glossary page can list it for selection
    // below.
    if (!service.start() || !words.isValid() || !createProductsGlossary(service.baseUrl()))
        return false;
    const QString wordList = words.filePath(QStringLiteral("brand-names.txt"));
    QFile file(wordList);
    // A local word list of three lines for the protected terms page.
    if (!file.open(QIODevice::WriteOnly) || file.write("Harbor Notes\nLingrove\nQuayside\n") < 0)
        return false;
    file.close();

    // Channels are opened before InitializePlugin, so the panel's config reads are answered.
    const TShotChannels channels(service.baseUrl());
    TDeepLPluginForm panel;
    panel.resize(ScaleToScreenDPI(420), ScaleToScreenDPI(720));
    panel.InitializePlugin();
    IJSONObject active = NewJSONObject();
    active->PutB(QStringLiteral("active"), true);
    // Marks the project active, then sends writable selected text, so Translate has input.
    TQZCommBase::Instance()->InvokeEvent(nullptr, cekProjectConfigChanged, active);
    IJSONObject selection = NewJSONObject();
    selection->PutS(QStringLiteral("text"),
                    QStringLiteral("Welcome to the harbor manual. This chapter shows how to book a berth."));
    selection->PutB(QStringLiteral("readonly"), false);
    TQZCommBase::Instance()->InvokeEvent(nullptr, cekSelection, selection);
    auto* pages = panel.findChild<QTabWidget*>(QStringLiteral("pgPlugin"));
    auto* translate = panel.findChild<QAction*>(QStringLiteral("actTranslate"));
    if (!pages || !translate)
        return false;
    pages->setCurrentIndex(0);
    panel.show();
    translate->trigger();
    bool saved = shoot(panel, AOut, QStringLiteral("deepl-translate"));

    // The fake answers the next request with a quota error, so the second translation shows the
    // error state.
    service.scriptNext(FakeDeepL::Next::QuotaExceeded);
    translate->trigger();
    saved &= shoot(panel, AOut, QStringLiteral("deepl-error"));

    // The second path points into a folder that was never created.
    panel.SetGlossaryFiles({wordList, words.filePath(QStringLiteral("moved/old-terms.txt"))});
    auto* protectedPage = panel.findChild<TDeepLProtectedPage*>(QStringLiteral("tsProtected"));
    pages->setCurrentWidget(protectedPage);
    // The protected page gets the panel's file list before a row is picked.
    protectedPage->SetFiles(panel.GlossaryFiles());
    saved &= selectRow(*protectedPage->lbGlossaries, QStringLiteral("brand-names.txt"));
    saved &= shoot(panel, AOut, QStringLiteral("deepl-protected"));
    saved &= shootModal(*protectedPage->btnGlossaryEdit, AOut, QStringLiteral("glossary-edit-local"));

    auto* glossaryPage = panel.findChild<TDeepLApiGlossaryPage*>(QStringLiteral("tsApiGlossary"));
    pages->setCurrentWidget(glossaryPage);
    saved &= selectRow(*glossaryPage->lbApiGlossaries, QStringLiteral("Products"));
    saved &= shoot(panel, AOut, QStringLiteral("deepl-glossaries"));
    saved &= shootModal(*glossaryPage->btnApiGlossaryEdit, AOut, QStringLiteral("glossary-edit-api"));

    // Looks up the about tab's index by its object name.
    pages->setCurrentIndex(pages->indexOf(panel.findChild<QWidget*>(QStringLiteral("tsAbout"))));
    saved &= shoot(panel, AOut, QStringLiteral("deepl-about"));
    // Every shot is still tried after a failure; saved is true only if all succeeded.
    return saved;
}

bool SaveBulkTranslateShot(TFrmMain& AMain, const QString& AFolder, const QDir& AOut)
{
    // Copies the demo projects into AFolder, then opens the English and German pair as a new
    // session.
    if (!TDemoProjects::CopyTo(AFolder))
        return false;
    AMain.CreateAndGotoSession(QStringLiteral("manual_en.qzxp <--> manual_de.qzxp"),
                               {AFolder + QStringLiteral("/manual_en/manual_en.qzxp"),
                                AFolder + QStringLiteral("/manual_de/manual_de.qzxp")},
                               {false, false}, QString());
    TFrmSession* session = AMain.CurrentSession();
    if (!session)
        return false;
    TSessionModel& model = session->Model();
    // Expands the whole tree below the root before navigating to intro.
    session->SetExpanded(model.rootTOC, true, true);
    session->GotoTOC(QStringLiteral("intro"));
    std::vector<TCompareNode*> chosen;
    const TCompareNode* toc = model.rootTOC->FirstChild();
    // Takes at most three children of the first top-level topic, or none if the root has no child.
    for (int index = 0; toc && index < toc->ChildCount() && chosen.size() < 3; ++index)
        chosen.push_back(toc->Child(index));
    session->SetSelectedNodes(chosen);
    const IJSONObject status = NewJSONObject();
    // The status object is filled through the bus before the dialog is built, because Init takes
    // it.
    TQZCommBase::Instance()->InvokeEvent(session, cekGetStatus, status);
    TFrmTranslate dialog(session);
    dialog.Init(*session, session->GetSelectedNodes(false, -1), status);
    return shoot(dialog, AOut, QStringLiteral("bulk-translate"));
}
