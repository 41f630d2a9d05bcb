// The parts above the frame do not include each other (editor aside).
#include "gui/attach/attach_editor.h"
