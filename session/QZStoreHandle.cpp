/*
 * Wraps a bare store pointer in a QObject that can have a parent.
 */
#include "session/QZStoreHandle.h"

TQZStoreHandle::TQZStoreHandle(TQZDataAbstractionLayer* AStore, QObject* AParent)
    : QObject(AParent), FStore(AStore)
{}
