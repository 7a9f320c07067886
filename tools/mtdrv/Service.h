#pragma once

#include "mt/QZDeepLConnector.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>

// The base address the service commands talk to; empty means the standard host.
void SetServiceBaseURL(const QString& AURL);

// A connector on the base address with the key from LINGROVE_DEEPL_KEY or, failing that,
// from the secret store; null after telling err that there is no key.
std::unique_ptr<TQZDeepLConnector> NewServiceConnector(QTextStream& err);

// "Error <code>: <message>" on err; gives the exit code 1.
int ReportServiceError(QTextStream& err, int ACode, const QString& AMessage);
