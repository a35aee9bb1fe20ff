#!/bin/sh
# Runs a command on an X display of its own, whose pixels it can read from the file that FENDRAL_FRAMEBUFFER names.
set -eu

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

FENDRAL_FRAMEBUFFER=$folder/Xvfb_screen0 xvfb-run -a -s "-screen 0 1024x768x24 -nocursor -fbdir $folder" "$@"
