#pragma once

#include <QString>

// Names the shell shares with the system around it: registry keys, the program family's
// lock and close broadcast, and the clipboard format of copied topics.

// Every setting of this program lives below this key of the current user.
inline const QString RegistryRootKey = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel LQ");
inline const QString PluginsRegistryKey = RegistryRootKey + QStringLiteral("\\Plugins");
// The settings of the earlier product, read where ours are still missing.
inline const QString LegacyRegistryKey = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel 8");
// The desktop's mouse settings, read once at start.
inline const QString MouseRegistryKey = QStringLiteral("\\Control Panel\\Mouse");

// Every running program of the product family holds it; the last one out posts the
// close broadcast with these parameters.
inline const QString GlobalMutexName = QStringLiteral("QUORVEL9_GLOBALMUTEX");
inline const QString CloseBroadcastMessageName = QStringLiteral("QUORVEL_CLOSEBROADCAST");
constexpr quint32 CloseBroadcastWordParameter = 128;
constexpr qint32 CloseBroadcastLongParameter = 0;

// The format under which topics are copied to the clipboard.
inline const QString TopicsClipboardFormat = QStringLiteral("Quorvel Topics Binary");
