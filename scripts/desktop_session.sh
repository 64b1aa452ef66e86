#!/usr/bin/env bash
# Runs the desktop suite of a build folder (default build/) on a real X server without a
# screen (Xvfb) under a real window manager (openbox): a private display, a private HOME and
# XDG folders in a temporary folder, and everything it started stopped again however it ends.
#
#   scripts/desktop_session.sh [build folder] [ctest options...]
#
# The tests of the `desktop` label must pass. Those also labelled `known_fault` show faults
# whose mends have not landed yet: they run after the others and are reported, but do not fail
# the session; one that passes is named, so its label can go.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
shift || true
if [ ! -x "$build/tests/desktop/test_desktop" ]; then
  echo "desktop_session: no $build/tests/desktop/test_desktop; build first (scripts/setup.sh: quillomar_build $build)" >&2
  exit 2
fi

session="$(mktemp -d "${TMPDIR:-/tmp}/quillomar-desktop.XXXXXX")"
started=()

# Each server runs as the leader of a process group of its own, so that stopping the group
# takes whatever it spawned along.
stop_all() {
  local pid
  for pid in "${started[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$session"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Nothing of the user's desktop reaches the session: a home, config and runtime folder of its
# own, no session bus, no Wayland.
export HOME="$session/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
export XDG_RUNTIME_DIR="$session/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER XAUTHORITY
export NO_AT_BRIDGE=1

# waits_for <seconds> <what> <command...>: runs the command every tenth of a second until it
# succeeds; gives up after the time.
waits_for() {
  local seconds="$1" what="$2"
  shift 2
  local tries=$((seconds * 10))
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ]; then
      echo "desktop_session: $what not ready after ${seconds}s" >&2
      return 1
    fi
    sleep 0.1
  done
}
alive() { kill -0 "$1"; }

# The server picks a free display itself and writes its number once it accepts clients.
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$session/display" >"$session/xvfb.log" 2>&1 &
started+=($!)
xvfb_pid=$!
has_display() { alive "$xvfb_pid" && grep -q '^[0-9]' "$session/display"; }
waits_for 30 Xvfb has_display || { cat "$session/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$session/display")"

setsid openbox --sm-disable >"$session/openbox.log" 2>&1 &
started+=($!)
openbox_pid=$!
# The manager is ready once it has claimed the screen and said which window is its own.
wm_ready() { alive "$openbox_pid" && xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
waits_for 30 openbox wm_ready || { cat "$session/openbox.log" >&2; exit 1; }
echo "desktop_session: Xvfb and openbox ready on $DISPLAY"

export QUILLOMAR_DESKTOP_DISPLAY="$DISPLAY"

# in_group <command...>: runs the command as a process group of its own and waits for it, so
# that a signal to this script ends the wait at once and the clean-up takes the tests along.
in_group() {
  setsid "$@" &
  started+=($!)
  local status=0
  wait "$!" || status=$?
  return "$status"
}

status=0
in_group ctest --test-dir "$build" -L desktop -LE known_fault --output-on-failure "$@" || status=$?

# Listed whole first: grep -q leaving a pipe early would fail it under pipefail.
known="$(ctest --test-dir "$build" -N -L known_fault)"
if grep -q 'Test *#' <<<"$known"; then
  echo "desktop_session: faults whose mends have not landed yet (label known_fault; they do not fail the session):"
  in_group ctest --test-dir "$build" -L known_fault --output-on-failure "$@" >"$session/known.log" 2>&1 || true
  cat "$session/known.log"
  mended="$(sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) \.*  *Passed.*$/\1/p' "$session/known.log")"
  if [ -n "$mended" ]; then
    echo "desktop_session: these pass now; take them off QUILLOMAR_DESKTOP_KNOWN_FAULTS in tests/desktop/CMakeLists.txt:"
    echo "$mended"
  fi
fi
exit "$status"
