#!/bin/sh
# with-compositor.sh WIDTHxHEIGHT[@SCALE] COMMAND...
# Runs a command beside a headless Wayland compositor of its own, with one output of that size in points and a desktop's
# panel, and with no X display. The compositor answers weston-debug and weston-screenshooter.
set -eu

folder=$(mktemp -d)
weston=
trap '[ -z "$weston" ] || { kill "$weston" && wait "$weston"; } 2>/dev/null; rm -rf "$folder"' EXIT
chmod 700 "$folder"

unset DISPLAY
export XDG_RUNTIME_DIR="$folder" WAYLAND_DISPLAY=wayland-test
size=${1%@*}
scale=1
[ "$size" = "$1" ] || scale=${1#*@}
shift

weston --backend=headless-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" --scale="$scale" \
    --no-config --idle-time=0 --debug --socket="$WAYLAND_DISPLAY" --log="$folder/weston.log" 2>/dev/null &
weston=$!

tries=0
until [ -S "$folder/$WAYLAND_DISPLAY" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$weston" 2>/dev/null; then
        echo "The compositor did not start:" >&2
        cat "$folder/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done

"$@"
