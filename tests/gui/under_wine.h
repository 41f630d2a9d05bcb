// Whether the tests run under Wine: a few things they check are then Wine's, not the editor's
// (its fonts, its desktop), and those tests skip with the reason.
#pragma once

namespace tarvex {

bool UnderWine();

}  // namespace tarvex
