// SPDX-License-Identifier: GPL-3.0-or-later
// A folder must have its place in the layer table before it gets files.
#pragma once
