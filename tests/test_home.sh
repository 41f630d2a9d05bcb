#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The home folder the tests run in, and the proof that a run leaves the real one alone.
#   test_home.sh prepare TEST_HOME LISTING   empties TEST_HOME, makes its XDG folders, and lists
#                                            the real home folder ($HOME) into LISTING
#   test_home.sh check TEST_HOME LISTING     fails naming every entry of the real home folder
#                                            that differs from LISTING
# The listing covers the entries at the top of the home folder (files with their size and time)
# and everything below the XDG default folders (.config, .local, .cache), where the program, Qt and fontconfig write when
# HOME leads them there. The compiler cache and the Windows build's Qt (.cache/tarvex, made by
# tools/build_windows_qt.sh; the program itself keeps nothing there) are left out: builds
# beside a run write there.
set -eu
mode=$1 test_home=$2 listing=$3
real_home=${HOME:?HOME is not set}

list_home() {
  cd "$real_home" || exit 1
  # Folders at the top by name only: other programs' folders change inside as they run.
  find . -mindepth 1 -maxdepth 1 ! -name .config ! -name .local ! -name .cache \
       \( -type d -printf '%p %y\n' -o -printf '%p %y %s %T@\n' \) | sort
  for dir in .config .local .cache; do
    [ -d "$dir" ] || continue
    find "$dir" \( -path .cache/ccache -o -path .cache/tarvex \) -prune -o -printf '%p %y %s %T@\n' | sort
  done
}

case $mode in
  prepare)
    case $test_home in "$real_home" | "$real_home"/ | /) echo "refusing to empty $test_home" >&2; exit 1 ;; esac
    rm -rf "$test_home"
    mkdir -p "$test_home/.config" "$test_home/.local/share" "$test_home/.local/state" \
             "$test_home/.cache" "$test_home/runtime"
    chmod 700 "$test_home/runtime"
    list_home >"$listing"
    ;;
  check)
    [ -f "$listing" ] || { echo "no listing $listing: the preparing test did not run" >&2; exit 1; }
    after=$(mktemp)
    trap 'rm -f "$after"' EXIT
    list_home >"$after"
    if ! diff "$listing" "$after" >/dev/null; then
      echo "the test run changed the home folder $real_home (- before, + after):" >&2
      diff "$listing" "$after" | grep '^[<>]' | sed 's/^</-/; s/^>/+/' >&2
      echo "(a program outside this run, such as a test run of another build, may also have" \
           "written there meanwhile)" >&2
      exit 1
    fi
    # The run did write where it was led: the tests' own home holds what they wrote there.
    echo "home folder $real_home untouched; the tests wrote into $test_home:"
    (cd "$test_home" && find . -mindepth 1 -maxdepth 3 -printf '%p\n' | sort | head -n 20)
    ;;
  *) echo "usage: $0 prepare|check TEST_HOME LISTING" >&2; exit 2 ;;
esac
