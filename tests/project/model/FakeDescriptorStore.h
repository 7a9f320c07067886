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

    TQZDataAbstractionLayer* DAL() override { return nullptr; }
    TQZResultCode ApplyAccessMethods(IQZFileAccess& AAccess) override;
    bool ProjectCanModify() const override { return CanModify; }
    QString ProjectName() const override { return Name; }
    bool VCSManuallyCheckOut() const override { return false; }
};
