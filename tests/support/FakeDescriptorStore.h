#pragma once

#include "project/model/IQZProjectStore.h"

#include <QMap>

// A project store in memory for the descriptor: stored files by name, read
// through every hub the store is bound to.
class FakeDescriptorStore : public IQZProjectStore
{
public:
    QMap<QString, QByteArray> Files;
    QString Name = QStringLiteral("/work/project/project.qzxp");
    bool CanModify = true;
    int BoundHubs = 0;
    // The descriptor the store hands out as its project; set by tests that need one.
    TQZProjectDescriptor* Descriptor = nullptr;
    QString Chain;
    TQZProjectOpenFlags OpenFlags;

    TQZDataAbstractionLayer* DAL() override { return nullptr; }
    TQZResultCode ApplyAccessMethods(IQZFileAccess& AAccess) override;
    bool ProjectCanModify() const override { return CanModify; }
    QString ProjectName() const override { return Name; }
    bool VCSManuallyCheckOut() const override { return false; }
    TQZProjectDescriptor& Project() const override { return *Descriptor; }
    QString CompleteLocator(const QString& ALocator) override { return ALocator; }
    const QString& DALPath() const override { return Chain; }
    void SetDALPath(const QString& Value) override { Chain = Value; }
    bool DALPathContains(const QString& AHRef) const override;
    TQZDataAbstractionLayer* MasterDAL() override { return nullptr; }
    void SetMasterDAL(TQZDataAbstractionLayer*) override {}
    TQZProjectOpenFlags GetProjectOpenFlags() const override { return OpenFlags; }
    void ProjectModify(bool) override {}
    TQZResultCode ProjectClose() override { return qzrcOk; }
};
