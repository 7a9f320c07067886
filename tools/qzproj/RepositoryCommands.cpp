/*
 * Registers the qzproj "repositories" command, which loads the shared repository manager and then
 * lists, adds or removes entries by name. After each change it saves the list again. The command
 * table allows one to three arguments, Repositories then checks the exact count for each action,
 * and any other form gets a usage message and exit code 2.
 */
#include "tools/qzproj/Command.h"

#include "project/model/QZRepositoryManager.h"

namespace {

// Prints one "name=file" line per item, in the manager's index order.
void List(const TQZRepositoryManager& AManager, QTextStream& out)
{
    for (int i = 0; i < AManager.Count(); ++i) {
        const TQZRepositoryItem* item = AManager.GetItem(i);
        out << item->RepositoryName() << '=' << item->RepositoryFileName() << '\n';
    }
}

// The list in the registry: "list", "add NAME LOCATION" or "remove NAME".
int Repositories(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZRepositoryManager& manager = RepositoryManager();
    // Loading comes before every action, so the list and the duplicate and missing-name checks all
    // see the entries read here.
    manager.LoadRepositories();
    const QString action = arguments[0];
    if (action == QStringLiteral("list") && arguments.size() == 1) {
        List(manager, out);
        return 0;
    }
    if (action == QStringLiteral("add") && arguments.size() == 3) {
        // A name that FindItem already finds is refused with exit 1, and nothing is saved.
        if (manager.FindItem(arguments[1])) {
            err << "qzproj: a repository " << arguments[1] << " exists already\n";
            return 1;
        }
        manager.Add(arguments[1], arguments[2], false);
        manager.SaveRepositories();
        return 0;
    }
    if (action == QStringLiteral("remove") && arguments.size() == 2) {
        if (!manager.FindItem(arguments[1])) {
            err << "qzproj: no repository " << arguments[1] << '\n';
            return 1;
        }
        // Only a name that FindItem finds reaches RemoveItem, and the list is saved right after.
        manager.RemoveItem(arguments[1]);
        manager.SaveRepositories();
        return 0;
    }
    err << "qzproj: repositories list | add <name> <location> | remove <name>\n";
    return 2;
}

const Command kRepositoryCommands[] = {
    {"repositories", "list | add <name> <location> | remove <name>", 1, 3, Repositories},
};

} // namespace

std::span<const Command> RepositoryCommands()
{
    return kRepositoryCommands;
}
