// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's "open" for a path or an address, as the run actions, the manual and the
// about box's links use it. Nothing goes through a command interpreter: a program is started
// with no arguments, and any other path or address goes to the desktop's default handler.
#pragma once

#include <QString>

#include "gui/frame/platform.h"

namespace tarvex {

// Opens `target` and returns an empty text, or the system's text for why it failed.
// - an existing executable file is started, detached, with no arguments, in the current folder;
// - any other existing path (a document, a folder) goes to the desktop's default handler;
// - otherwise a text with a URL scheme ("mailto:", "http://") goes to the desktop as an address;
// - anything else (empty, missing) fails with the system's "no such file" text.
// A relative path is taken from the current folder; a bare program name is also looked up in
// PATH, as a desktop's launcher does. On Linux the handler is xdg-open: without it the open
// fails at once, and when it exits with an error (no program for the file, no browser) `late`
// hears why once control is back in the event loop.
QString ShellOpenTarget(const QString& target, const LateOpenFailure& late = {});

// What an exit status of xdg-open means.
QString DesktopOpenerFailure(int exit_code);

}  // namespace tarvex
