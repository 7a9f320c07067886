#pragma once

#include <QDir>

// "tfs-login": the login prompt of the TFS client over a server and collection.
bool SaveTfsShots(const QDir& AOut);
