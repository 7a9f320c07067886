/*
 * Reads registry strings and derives from them the shell open command of a file's extension and
 * the path of a COM local server, with surrounding quotes removed.
 */
#include "shell/QZRegistryFunctions.h"

#include "core/QZStrUtils.h"

using platform::registry::RootKey;
using platform::registry::TRegistry;

QString ReadRegistryValue(RootKey ARootKey, const QString& AKey, const QString& AName)
{
    TRegistry registry(false);
    registry.setRootKey(ARootKey);
    if (!registry.OpenKeyReadOnly(AKey))
        return QString();
    // A missing value reads as empty, the same as a key that cannot be opened.
    return registry.ReadString(AName).value_or(QString());
}

bool RegistryValueExists(const QString& AKey, const QString& AName)
{
    TRegistry registry(false);
    // Opens the key under the registry's default root rather than a chosen one.
    return registry.OpenKeyReadOnly(AKey) && registry.ValueExists(AName);
}

QString GetShellOpenCommand(const QString& AFileName)
{
    const QString extension = ExtractFileExtEx(AFileName);
    if (extension.isEmpty())
        return QString();
    // Two-step lookup: the extension key's default value names the file type, and that type's
    // Shell\Open\Command default value is the command.
    const QString fileType = ReadRegistryValue(RootKey::ClassesRoot, u'\\' + extension, QString());
    if (fileType.isEmpty())
        return QString();
    return ReadRegistryValue(RootKey::ClassesRoot,
                             u'\\' + fileType + QStringLiteral("\\Shell\\Open\\Command"), QString());
}

QString GetLocalServerPath(const QString& AClassID)
{
    const QString path = ReadRegistryValue(
        RootKey::ClassesRoot, QStringLiteral("\\CLSID\\") + AClassID + QStringLiteral("\\LocalServer32"),
        QString());
    return UnquotedCommand(path);
}

QString UnquotedCommand(const QString& ACommand)
{
    if (!ACommand.startsWith(u'"'))
        return ACommand;
    const qsizetype closing = ACommand.indexOf(u'"', 1);
    // Example: "\"prog.exe\" -a" gives prog.exe; with no closing quote, everything after the
    // opening quote is returned.
    return closing < 0 ? ACommand.mid(1) : ACommand.mid(1, closing - 1);
}
