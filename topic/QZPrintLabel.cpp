/*
 * Lays out and draws label text. PaintToCanvas converts the point size to pixels at the device's
 * resolution when printing, else at the layout's. For justified, unrotated text it splits off a
 * leader found by FindLeader and wraps the rest with WrapText using the font's metrics. It then
 * either returns the height needed or draws each line through DrawLine, which fills the
 * background, draws the text and calls OnPrintLine. Rotated labels use a width/height-swapped
 * working rectangle after the painter is moved and turned.
 */
#include "topic/QZPrintLabel.h"

#include "core/delphi/Rounding.h"
#include "gfx/SystemColors.h"
#include "richtext/model/RVUnits.h"

#include <QLocale>
#include <QPainter>

namespace {

constexpr int MinimumSize = 5;
constexpr int LeaderRunLength = 5;
constexpr int LeaderRunTooLong = 20;
// The candidates are tried in this order, and the first one whose run occurs decides.
const QChar FillCharacters[] = {QLatin1Char('.'), QLatin1Char(' '), QLatin1Char('-'), QChar(0x2014),
                                QChar(0x00B7)};

// The position of the leader (the blank before five fill characters) and its character;
// -1 without one. A run of twenty fill characters is no leader.
int FindLeader(const QString& text, QChar& fill)
{
    for (const QChar candidate : FillCharacters) {
        const QString run = QLatin1Char(' ') + QString(LeaderRunLength, candidate);
        // The returned position is that of the blank, so in "Chapter 1 ..... 7" it is 9, leaving
        // "Chapter 1 " and "..... 7".
        const int position = int(text.indexOf(run));
        if (position < 0)
            continue;
        // Any twenty-character run of this fill anywhere in the text cancels the leader, and no
        // later candidate is tried.
        if (text.contains(QLatin1Char(' ') + QString(LeaderRunTooLong, candidate)))
            return -1;
        fill = candidate;
        return position;
    }
    return -1;
}

} // namespace

TQZPrintLabel::TQZPrintLabel(IQZPrintPage* AParent) : TQZPrintObject(AParent)
{
    constexpr int InitialWidth = 100;
    constexpr int InitialHeight = 24;
    SetBounds(0, 0, InitialWidth, InitialHeight);
}

void TQZPrintLabel::SetFont(const QFont& Value)
{
    fFont = Value;
    fParentFont = false;
}

void TQZPrintLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The base receives the clamped sizes, so the layout units follow the 5-pixel minimum too.
    TQZPrintObject::SetBounds(ALeft, ATop, std::max(AWidth, MinimumSize), std::max(AHeight, MinimumSize));
}

QStringList TQZPrintLabel::WrapText(const QString& AText, int AWidth,
                                    const std::function<int(const QString&)>& Measure)
{
    QStringList lines;
    QString line;
    auto endLine = [&] {
        lines << line;
        line.clear();
    };
    auto addWord = [&](QString word) {
        // The width is measured with the separating blank; the emptiness check keeps an overlong
        // first word from producing an empty first line.
        if (Measure(line + QLatin1Char(' ') + word) > AWidth && (!lines.isEmpty() || !line.isEmpty()))
            endLine();
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        // With room for four characters, "abcdefghij" on an empty line yields the lines "abcd" and
        // "efgh", and "ij" stays as the start of the next line.
        while (Measure(word) > AWidth) {
            int fitting = 0;
            while (fitting < word.size() && Measure(line + word.left(fitting + 1)) <= AWidth)
                ++fitting;
            if (fitting == 0) {
                // Not even one character fits on an empty line: the word stays whole.
                if (line.isEmpty())
                    break;
                // Nothing fits after the existing text, so the line is closed and the word is
                // retried on an empty line.
                endLine();
                continue;
            }
            line += word.left(fitting);
            word = word.mid(fitting);
            endLine();
        }
        line += word;
    };
    QString word;
    for (const QChar c : AText) {
        if (c == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\r')) {
            if (!word.isEmpty())
                addWord(word);
            word.clear();
            // A CR closes the line even when it is empty, so blank lines of the caption survive.
            endLine();
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // A blank with no pending word becomes a one-blank word, so runs of blanks keep their
            // width.
            addWord(word.isEmpty() ? QStringLiteral(" ") : word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        addWord(word);
    // A final line made only of blanks is dropped.
    if (!line.trimmed().isEmpty())
        lines << line;
    return lines;
}

int TQZPrintLabel::PaintToCanvas(QPainter& aCanvas, const QRect& aRect, bool DoDraw, bool Printing)
{
    const int resolution = Printing ? aCanvas.device()->logicalDpiY() : QZLayoutPixelsPerInch;
    QFont font = fFont;
    // Pixel size is points times resolution over points per inch, at least 1 so tiny sizes still
    // draw.
    font.setPixelSize(std::max(1, int(delphi::Round(fFontSize * resolution / rv::PointsPerInch))));
    aCanvas.save();
    aCanvas.setFont(font);
    const QFontMetrics metrics(font, aCanvas.device());
    const bool rotated = FontOrientation != 0;
    // Turned text runs along the rectangle's height, so width and height swap.
    QRect work = rotated ? QRect(0, 0, aRect.height(), aRect.width()) : QRect(QPoint(), aRect.size());
    const QString text = AllCaps ? QLocale().toUpper(Caption) : Caption;
    QString firstPart = text;
    QString leader;
    QChar fill;
    int reserved = 0;
    if (JustifyText && !rotated) {
        const int position = FindLeader(text, fill);
        if (position >= 0) {
            firstPart = text.left(position + 1);
            leader = text.mid(position + 1);
            // The leader's width is taken off the wrap width of every line so text leaves room for
            // it.
            reserved = metrics.horizontalAdvance(leader);
        }
    }
    auto measure = [&](const QString& part) {
        return metrics.horizontalAdvance(part);
    };
    const QStringList lines =
        Wordwrap ? WrapText(firstPart, work.width() - reserved, measure) : QStringList{firstPart};
    const int lineHeight = metrics.height();
    const int textHeight = metrics.boundingRect(QStringLiteral("Hy")).height();
    // Measuring returns the height unchanged for turned text. Wrapped text needs one "Hy" box
    // height per line, unwrapped text one line height. Non-top alignments return at least the
    // rectangle's height.
    if (!DoDraw) {
        aCanvas.restore();
        if (rotated)
            return aRect.height();
        const int needed = Wordwrap ? int(lines.size()) * textHeight : lineHeight;
        return VAlign == vaTop ? needed : std::max(needed, aRect.height());
    }
    if (rotated) {
        aCanvas.translate(aRect.left(), aRect.top());
        // 900 turns the text upward about the bottom-left corner; any other nonzero value turns it
        // downward about the top-right.
        if (FontOrientation == 900) {
            aCanvas.translate(0, aRect.height());
            aCanvas.rotate(-90);
        } else {
            aCanvas.translate(aRect.width(), 0);
            aCanvas.rotate(90);
        }
    } else {
        aCanvas.translate(aRect.topLeft());
    }
    int y = 0;
    // The offset turns negative when the lines are taller than the area.
    if (VAlign == vaCenter)
        y = (work.height() - int(lines.size()) * lineHeight) / 2;
    else if (VAlign == vaBottom)
        y = work.height() - int(lines.size()) * lineHeight;
    int lastEnd = 0;
    for (const QString& line : lines) {
        const int width = measure(line);
        int x = work.left();
        if (Alignment == taRightJustify)
            x = work.right() + 1 - width;
        else if (Alignment == taCenter)
            x = work.left() + (work.width() - width) / 2;
        DrawLine(aCanvas, line, x, y, QRect(x, y, width + 1, textHeight + 1));
        // The leader keeps a blank's width of distance from the last line unless that line already
        // ends in a blank.
        lastEnd = x + width + (line.endsWith(QLatin1Char(' ')) ? 0 : measure(QStringLiteral(" ")));
        y += lineHeight;
    }
    if (!leader.isEmpty()) {
        const int fillWidth = measure(QString(fill));
        // A fill character without width would never fill the gap.
        while (fillWidth > 0 && lastEnd + measure(fill + leader) <= work.right() + 1)
            leader.prepend(fill);
        const int width = measure(leader);
        const int x = work.right() + 1 - width;
        // y has already moved past the last line, so the leader is drawn on that line's row.
        DrawLine(aCanvas, leader, x, y - lineHeight, QRect(x, y - lineHeight, width + 1, textHeight + 1));
    }
    aCanvas.restore();
    return 0;
}

void TQZPrintLabel::DrawLine(QPainter& aCanvas, const QString& ALine, int X, int Y, const QRect& aRect)
{
    if (!Transparent && Color != rv::clNone)
        aCanvas.fillRect(aRect, gfx::qColorOf(Color));
    aCanvas.setPen(Qt::black);
    // Y is the line's top; adding the ascent gives the baseline drawText expects.
    aCanvas.drawText(X, Y + aCanvas.fontMetrics().ascent(), ALine);
    if (OnPrintLine)
        OnPrintLine(this, aCanvas, ALine, aRect);
}
