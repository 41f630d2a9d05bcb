// The core includes no layer above it.
#include "gui/frame/platform.h"
