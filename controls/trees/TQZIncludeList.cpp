/*
 * Keeps include options as check-list items whose names live in a user data role, apart from their
 * shown text. SetItems builds the items from "name=value" lines. Selected, Grayed and their
 * setters map between check states and comma lists of names. FUpdating marks changes made by code,
 * so that only the user's check clicks reach the OnClickCheck handler.
 */
#include "controls/trees/TQZIncludeList.h"

#include "core/QZTrim.h"

#include <QRegularExpression>

namespace {

constexpr int kNameRole = Qt::UserRole;

} // namespace

TQZIncludeList::TQZIncludeList(QWidget* AOwner) : QListWidget(AOwner)
{
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        // itemChanged also fires for check changes made by code; those run with FUpdating set.
        if (!FUpdating && FOnClickCheck)
            FOnClickCheck(this);
    });
}

QString TQZIncludeList::ItemName(int Index) const
{
    const QListWidgetItem* entry = item(Index);
    return entry ? entry->data(kNameRole).toString() : QString();
}

QString TQZIncludeList::NamesIn(Qt::CheckState State) const
{
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->checkState() == State)
            names.append(ItemName(i));
    }
    return names.join(QLatin1Char(','));
}

void TQZIncludeList::SetNamesTo(const QString& Value, Qt::CheckState Listed)
{
    // Blanks around the names do not count.
    QStringList names = TrimControls(Value).toUpper().split(QLatin1Char(','));
    for (QString& name : names)
        name = TrimControls(name);
    // Commas on both sides allow whole-name matches only: the list ",AB," does not contain ",A,".
    const QString list = QLatin1Char(',') + names.join(QLatin1Char(',')) + QLatin1Char(',');
    // A blank Value splits into one empty name, giving the list ",,", which an item with an empty
    // name would match. The none flag unchecks every item instead.
    const bool none = TrimControls(Value).isEmpty();
    FUpdating = true;
    for (int i = 0; i < count(); ++i) {
        const QString name = QLatin1Char(',') + ItemName(i).toUpper() + QLatin1Char(',');
        item(i)->setCheckState(!none && list.contains(name) ? Listed : Qt::Unchecked);
    }
    FUpdating = false;
}

QString TQZIncludeList::Selected() const
{
    return NamesIn(Qt::Checked);
}

void TQZIncludeList::SetSelected(const QString& Value)
{
    SetNamesTo(Value, Qt::Checked);
}

QString TQZIncludeList::Grayed() const
{
    return FAllowGrayed ? NamesIn(Qt::PartiallyChecked) : Selected();
}

void TQZIncludeList::SetGrayed(const QString& Value)
{
    SetNamesTo(Value, FAllowGrayed ? Qt::PartiallyChecked : Qt::Checked);
}

QString TQZIncludeList::ItemsText() const
{
    QString text;
    for (int i = 0; i < count(); ++i)
        text += ItemName(i) + QLatin1Char('=') + item(i)->text() + QStringLiteral("\r\n");
    return text;
}

void TQZIncludeList::SetItems(const QString& Values)
{
    // The same text as now keeps the items and their check states.
    if (Values == ItemsText())
        return;
    FUpdating = true;
    clear();
    for (const QString& line : Values.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (TrimControls(line).isEmpty())
            continue;
        // The text after the first "=" is shown. A line without "=" is both the name and the text.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        auto* entry = new QListWidgetItem(equals < 0 ? line : line.mid(equals + 1), this);
        entry->setData(kNameRole, equals < 0 ? line : line.left(equals));
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    FUpdating = false;
}
