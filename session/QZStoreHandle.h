#pragma once

#include <QObject>

class TQZDataAbstractionLayer;

// A project store as the command bus publishes it under a name ("CurrentDAL"). The handle
// owns nothing; whoever publishes it frees it when the store closes, so the name then reads
// as none.
class TQZStoreHandle : public QObject
{
    Q_OBJECT

public:
    explicit TQZStoreHandle(TQZDataAbstractionLayer* AStore, QObject* AParent = nullptr);

    TQZDataAbstractionLayer* Store() const { return FStore; }

private:
    TQZDataAbstractionLayer* FStore;
};
