#pragma once

#include <QStringView>

namespace delphi {

// Equal without regard to letter case: both texts are case-folded and compared ordinally,
// so the answer never depends on the user's locale.
bool SameText(QStringView a, QStringView b);

} // namespace delphi
