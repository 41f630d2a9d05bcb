// The open document's type for the window's handlers.
#pragma once

namespace tarvex {
// Stand-in until the core document type is available to this branch.
struct GameDocument {};
}  // namespace tarvex
