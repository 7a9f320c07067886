/*
 * Prints each demonstration session's tree model as indented text and compares it with that
 * session's golden tree. Rows are walked depth first. For each side, the name cell and the cells
 * after it are folded into one text fragment, and flag glyphs are identified through a numbered
 * image list installed on the model.
 */
#include "SessionFixture.h"

#include "gfx/TCustomImageList.h"
#include "session/CompareTreeModel.h"

#include <QBrush>
#include <QDateTime>
#include <QIcon>
#include <QPixmap>

namespace {

// Glyph i of these pictures is one pixel whose red is i, so that a decoration names its glyph.
std::unique_ptr<TCustomImageList> NumberedGlyphs()
{
    auto glyphs = std::make_unique<TCustomImageList>(1, 1);
    // One glyph per index up to tgComplete, each with a red value equal to its number. This works
    // only while the indexes stay within 0–255.
    for (int index = 0; index <= TCompareTreeModel::tgComplete; ++index) {
        QImage glyph(1, 1, QImage::Format_ARGB32);
        glyph.fill(QColor(index, 0, 0));
        glyphs->Add(glyph);
    }
    return glyphs;
}

int GlyphOf(const QVariant& ADecoration)
{
    const QIcon icon = ADecoration.value<QIcon>();
    // A null icon yields -1, which matches no glyph.
    return icon.isNull() ? -1 : qRed(icon.pixmap(QSize(1, 1), 1.0).toImage().pixel(0, 0));
}

// One side of a row as the tree's golden text has it, read from the cells of that side.
QString SideText(const QModelIndex& AName)
{
    const auto cell = [&](int APlace) {
        // A side's cells sit at fixed offsets from its name cell: +1 size, +2 time, +3 builds, +4
        // flag glyph.
        return AName.siblingAtColumn(AName.column() + APlace);
    };
    QString caption = AName.data().toString();
    // An empty caption prints as "-".
    if (caption.isEmpty())
        return QStringLiteral("-");
    const QString lock = QStringLiteral(" 🔒");
    const bool locked = caption.endsWith(lock);
    if (locked)
        caption.chop(lock.size());
    QStringList parts{u'"' + caption + u'"' + (locked ? lock : QString())};
    if (const QString size = cell(1).data().toString(); !size.isEmpty())
        parts << QStringLiteral("size=") + size;
    if (const QString shown = cell(2).data().toString(); !shown.isEmpty()) {
        QDateTime time = QDateTime::fromString(shown, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        // Times shown with seconds parse with the first format. Date-only text falls back to the
        // second format and prints as midnight.
        if (!time.isValid())
            time = QDateTime::fromString(shown, QStringLiteral("dd.MM.yyyy"));
        parts << QStringLiteral("time=") + time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    if (const QString builds = cell(3).data().toString(); !builds.isEmpty())
        parts << QStringLiteral("builds=") + builds;
    if (const QString status = AName.data(Qt::AccessibleDescriptionRole).toString(); !status.isEmpty())
        parts << QStringLiteral("status=") + status;
    const int flag = GlyphOf(cell(4).data(Qt::DecorationRole));
    if (flag == TCompareTreeModel::tgTranslate)
        parts << QStringLiteral("T");
    else if (flag == TCompareTreeModel::tgComplete)
        parts << QStringLiteral("C");
    const QVariant ink = AName.data(Qt::ForegroundRole);
    // Only a foreground of 202,0,0 prints as "red". Any other foreground that is set prints as
    // "blue".
    if (ink.isValid())
        parts << (ink.value<QBrush>().color() == QColor(202, 0, 0) ? QStringLiteral("red")
                                                                   : QStringLiteral("blue"));
    return parts.join(u' ');
}

void PrintRows(const TCompareTreeModel& AModel, const QModelIndex& AParent, int ASides, int ADepth,
               QTextStream& AOut)
{
    for (int row = 0; row < AModel.rowCount(AParent); ++row) {
        const QModelIndex index = AModel.index(row, 0, AParent);
        AOut << QString(ADepth * 2, u' ')
             << NodeTypeKeys[TNodeType(index.data(TCompareTreeModel::NodeTypeRole).toInt())] << ' '
             << index.data(TCompareTreeModel::NodeIDRole).toString();
        if (index.siblingAtColumn(5).data().toString() == u"≠")
            AOut << QStringLiteral(" ≠");
        // Each side spans six columns, so side s starts at column s*6.
        for (int side = 0; side < ASides; ++side)
            AOut << " | " << SideText(index.siblingAtColumn(side * 6));
        AOut << '\n';
        // Recursing right after each row prints its children directly beneath it, two spaces
        // deeper.
        PrintRows(AModel, index, ASides, ADepth + 1, AOut);
    }
}

} // namespace

TEST_F(SessionFixture, TheTreeModelShowsTheDemonstrationSessionsAsTheirGoldenTrees)
{
    const std::unique_ptr<TCustomImageList> glyphs = NumberedGlyphs();
    for (const TGoldenSession& test : GoldenSessions()) {
        TSessionModel session;
        ASSERT_TRUE(OpenGolden(session, test)) << test.Golden;
        TCompareTreeModel& model = session.TreeModel();
        // Every session's model gets the same numbered glyphs, so flags can be read back from
        // pixels.
        model.Glyphs = glyphs.get();

        QString text;
        QTextStream out(&text);
        PrintRows(model, QModelIndex(), session.ColumnCount(), 0, out);
        out.flush();
        EXPECT_EQ(text, GoldenTree(QString::fromLatin1(test.Golden))) << test.Golden;
    }
}
