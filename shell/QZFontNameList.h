#pragma once

namespace delphi {
class TStringList;
}

// The fonts of the screen, sorted, each once, without the vertical fonts whose names begin
// with "@"; a name's object is 1 for a scalable font, else 0. Filled on first use.
const delphi::TStringList& FontNameList();
