#!/usr/bin/env bash
# Runs test programs of a build folder once more on a real X server with a window manager: the tests about
# windows, focus and activation, which the offscreen platform (no window manager, no real focus, no real
# activation) cannot fully show. Starts openbox on $DISPLAY for them and stops it by its process id.
#   xvfb-run -a -s "-screen 0 1280x1024x24" bash tests/x-server-pass.sh BUILD_FOLDER test_a test_b ...
set -euo pipefail
build=$1
shift
if [ -z "${DISPLAY:-}" ]; then
  echo "x-server-pass: no X server (DISPLAY is empty); run it under xvfb-run" >&2
  exit 2
fi

# The window manager's own files stay out of the player's home.
private=$(mktemp -d)
HOME="$private" XDG_CONFIG_HOME="$private/config" XDG_CACHE_HOME="$private/cache" openbox --sm-disable \
  >"$private/openbox.log" 2>&1 &
wm=$!
stop() {
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  rm -rf "$private"
}
trap stop EXIT

# Ready once it has announced itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "x-server-pass: openbox did not start:" >&2
    cat "$private/openbox.log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "x-server-pass: openbox did not take over the screen within 10 s" >&2
  exit 1
fi

failed=()
for test in "$@"; do
  echo "== $test on X (openbox)"
  if ! (cd "$build" && QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.qpa.*=false" timeout 600 "./tests/$test"); then
    failed+=("$test")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "x-server-pass: failed on X: ${failed[*]}" >&2
  exit 1
fi
echo "x-server-pass: all ${#} passed on X with openbox"
