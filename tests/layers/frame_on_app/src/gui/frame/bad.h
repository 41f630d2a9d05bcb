// The frame stands below the main window.
#include "gui/app/tform1.h"
