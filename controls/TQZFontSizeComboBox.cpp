/*
 * Offers point sizes for the font named by FFontName in an editable box. BuildList asks the source
 * for the family's faces at the screen DPI. Any scalable face switches the list to the standard
 * sizes; otherwise each face's height is converted to points and inserted in ascending order
 * without repeats. Change keeps FFontSize in step with the edit text, and the click handler runs
 * after each rebuild that has a font name.
 */
#include "controls/TQZFontSizeComboBox.h"

#include "controls/GuardedHandler.h"
#include "controls/QZFontSource.h"
#include "core/delphi/Rounding.h"
#include "gfx/ScreenDPI.h"

namespace {

// Used whole, replacing any sizes collected so far, once a scalable face appears.
const int kStandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

} // namespace

TQZFontSizeComboBox::TQZFontSizeComboBox(QWidget* AOwner, IQZFontSource* ASource)
    : TQZComboBox(AOwner), FSource(ASource ? ASource : &DefaultFontSource())
{
    setEditable(true);
    connect(this, &QComboBox::currentTextChanged, this, [this] { Change(); });
}

void TQZFontSizeComboBox::SetFontName(const QString& Value)
{
    FFontName = Value;
    BuildList();
}

void TQZFontSizeComboBox::BuildList()
{
    // Saved before clear so that a typed or selected size survives the rebuild.
    const QString current = currentText();
    {
        const QSignalBlocker blocker(this);
        clear();
        // With no font name the list stays empty and the click handler is not called.
        if (FFontName.isEmpty())
            return;
        FPixelsPerInch = ScreenPixelsPerInch();
        QList<int> sizes;
        for (const TQZFontFaceSize& face : FSource->FamilySizes(FFontName, FPixelsPerInch)) {
            if (face.TrueType) {
                sizes = QList<int>(std::begin(kStandardSizes), std::end(kStandardSizes));
                break;
            }
            // Cell height minus internal leading, converted from pixels to points; for example,
            // Height 16 and InternalLeading 3 at 96 dpi give 13 * 72 / 96 = 9.75, which rounds to
            // 10.
            const int size = int(delphi::Round((face.Height - face.InternalLeading) * 72.0 / FPixelsPerInch));
            const auto larger =
                std::find_if(sizes.begin(), sizes.end(), [size](int known) { return known >= size; });
            // The first known size that is >= the new size: an equal one is skipped, otherwise the
            // new size goes before it; for example, {8, 12} plus 10 gives {8, 10, 12}.
            if (larger != sizes.end() && *larger == size)
                continue;
            sizes.insert(larger, size);
        }
        for (const int size : sizes)
            addItem(QString::number(size));
        setCurrentIndex(findText(current, Qt::MatchExactly));
        // Restores the old text even when it is not in the new list.
        setEditText(current);
    }
    // Runs after the blocker is released, so the handler's own changes emit signals.
    if (FOnClick)
        RunGuarded(this, [this] { FOnClick(this); });
}

void TQZFontSizeComboBox::SetFontSize(int Value)
{
    FFontSize = Value;
    // FFontSize is stored even when the size is not listed; the selection is then left as it is.
    const int index = findText(QString::number(Value), Qt::MatchExactly);
    if (index >= 0)
        setCurrentIndex(index);
}

void TQZFontSizeComboBox::Change()
{
    bool isNumber = false;
    const int size = currentText().toInt(&isNumber);
    // Text that is not an integer, such as "9.5" or an empty field, gives 0.
    FFontSize = isNumber ? size : 0;
}
