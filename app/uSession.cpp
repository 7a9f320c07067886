#include "app/uSession.h"

#include "core/QZHooks.h"
#include "core/delphi/StringList.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

const QString kModifiedMark = QStringLiteral(" MOD ");
const QString kReadOnlyMark = QStringLiteral(" READ ");

QStringList projectFileNames(TQZDataAbstractionLayer& AStore)
{
    delphi::TStringList names;
    TQZProjectFileCollection& files = AStore.Project().ProjectFiles();
    for (int index = 0; index < files.Count(); ++index)
        files.GetItem(index)->AddFilesToList(names, false);
    QStringList list;
    for (int index = 0; index < names.Count(); ++index)
        list << names[index];
    return list;
}

} // namespace

TFrmSession::TFrmSession(QWidget* AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FrmSession"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    for (int side = 0; side < 3; ++side) {
        pnlSide[side] = new QWidget(this);
        auto* layout = new QVBoxLayout(pnlSide[side]);
        lbSourcefile[side] = new QLabel(pnlSide[side]);
        lbSourcefile[side]->setTextFormat(Qt::PlainText);
        layout->addWidget(lbSourcefile[side]);
        lstFiles[side] = new QListWidget(pnlSide[side]);
        layout->addWidget(lstFiles[side]);
        columns->addWidget(pnlSide[side]);
    }
    Loaded();
}

TFrmSession::~TFrmSession() = default;

void TFrmSession::Loaded()
{
    SetColumnCount(2);
}

void TFrmSession::SetColumnCount(int Value)
{
    if (Value == FColumnCount)
        return;
    FColumnCount = Value;
    pnlSide[2]->setVisible(Value == 3);
}

TQZDataAbstractionLayer* TFrmSession::GetDAL(int AIndex) const
{
    return AIndex >= 0 && AIndex < 3 ? FDAL[AIndex].get() : nullptr;
}

std::unique_ptr<TQZDataAbstractionLayer> TFrmSession::InternalOpenProject(const QString& AFilename,
                                                                          bool AReadOnly)
{
    auto store = std::make_unique<TQZXmlDAL>();
    store->BeginUpdate();
    const TQZProjectOpenFlags flags = AReadOnly ? TQZProjectOpenFlags{qzofReadOnly} : TQZProjectOpenFlags{};
    if (store->ProjectOpen(AFilename, flags, QString()) != qzrcOk) {
        QApplication::beep();
        DoShowMessage(this, QZKindError, QStringLiteral("Cannot load ") + AFilename);
        return nullptr;
    }
    TQZProjectDescriptor& project = store->Project();
    project.PrepareInternalStructure(false);
    project.PrepareInternalLists(false);
    project.PrepareNamespaces(false);
    project.InternalLoadDuplicateFileIDCounts();
    project.InternalCheckStyleParentage();
    store->EndUpdate();
    return store;
}

bool TFrmSession::OpenProject(int ASide, const QString& AFilename, bool AReadOnly)
{
    FDAL[ASide] = InternalOpenProject(AFilename, AReadOnly);
    if (!IsUpdating)
        UpdateControls(true, true);
    return FDAL[ASide] != nullptr;
}

bool TFrmSession::Modified() const
{
    for (int side = 0; side < FColumnCount; ++side) {
        if (FDAL[side] && FDAL[side]->ProjectDirty())
            return true;
    }
    return false;
}

bool TFrmSession::InternalSave(int ASide)
{
    TQZDataAbstractionLayer* store = FDAL[ASide].get();
    const bool saved = !store || !store->ProjectDirty() || store->ProjectSave(true) == qzrcOk;
    UpdateControls(true, true);
    return saved;
}

bool TFrmSession::SaveAll()
{
    return InternalSave(LeftSide()) && InternalSave(RightSide());
}

void TFrmSession::InternalCloseAll()
{
    for (int side = 0; side < FColumnCount; ++side) {
        if (FDAL[side] && FDAL[side]->ProjectClose() == qzrcOk)
            FDAL[side].reset();
    }
    UpdateControls(true, true);
}

bool TFrmSession::CanClose()
{
    if (!Modified())
        return true;
    const int answer = DoAskQuestion(
        this, 0, QApplication::applicationDisplayName(),
        {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")},
        QStringLiteral(
            "Your changes to this session have not been saved yet. Do you want to save pending changes?"));
    switch (answer) {
    case 1:
        return SaveAll();
    case 2:
        InternalCloseAll();
        return true;
    default:
        return false;
    }
}

void TFrmSession::UpdateControls(bool StructureChanged, bool)
{
    if (!StructureChanged)
        return;
    for (int side = 0; side < 3; ++side) {
        TQZDataAbstractionLayer* store = FDAL[side].get();
        lstFiles[side]->clear();
        if (!store) {
            lbSourcefile[side]->clear();
            continue;
        }
        QString marks;
        if (store->ProjectDirty())
            marks += kModifiedMark;
        if (!store->ProjectCanModify())
            marks += kReadOnlyMark;
        lbSourcefile[side]->setText(store->ProjectName() + marks);
        lstFiles[side]->addItems(projectFileNames(*store));
    }
}

void TFrmSession::EditorCommand(const QString& ACommand)
{
    FLastIndex = ACommand;
}
