# Sourced by tests/e2e/run inside the Xvfb session: starts the real window and
# acts on it with xdotool as a user would, waiting on windows by name with a
# time limit each. Every program started here is ended on the way out, and a
# failure leaves a picture of the screen.
set -euo pipefail

readonly MAIN_WINDOW='^(.+ - )?Velmor v1\.5$'  # the open file's name and a mark may come first
readonly LIMIT=30  # seconds for any one window to appear, go or exit

app_pid=
helper_pid=
window_id=
bus_pid=

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

on_exit() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    import -window root "$E2E_OUT/failure.png" 2>/dev/null &&
      echo "screen at the failure: $E2E_OUT/failure.png" >&2
  fi
  local pid
  for pid in "$app_pid" "$helper_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  # The session bus goes last; the accessibility bus it started ends with it.
  if [ -n "$bus_pid" ]; then
    kill "$bus_pid" 2>/dev/null || true
  fi
  exit "$status"
}
trap on_exit EXIT

# A D-Bus session bus of the scenario's own, for programs that need one (the
# accessibility bus starts on it when asked for).
start_session_bus() {
  local info
  info=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) ||
    fail "could not start a D-Bus session bus"
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$info")
  bus_pid=$(sed -n 2p <<<"$info")
  export DBUS_SESSION_BUS_ADDRESS
}

# start_program PROGRAM ARG... and start_velmor ARG...: run from the file folder.
start_program() {
  local program=$1
  shift
  (cd "$E2E_WORK" && exec "$program" "$@") >>"$E2E_OUT/velmor.log" 2>&1 &
  app_pid=$!
}
start_velmor() { start_program "$VELMOR_BIN" "$@"; }

# start_helper PROGRAM ARG...: a second program beside the window (one that
# drags files onto it); ended on the way out like the window.
start_helper() {
  local program=$1
  shift
  (cd "$E2E_WORK" && exec "$program" "$@") >>"$E2E_OUT/helper.log" 2>&1 &
  helper_pid=$!
}

# Scenarios that read the window as a screen reader does need AT-SPI: they
# are skipped where it is not installed, unless it is required.
require_at_spi() {
  if ! command -v dbus-daemon >/dev/null 2>&1 || [ ! -x /usr/libexec/at-spi-bus-launcher ] ||
     ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    [ "${VELMOR_E2E_REQUIRED:-0}" = 1 ] && fail "AT-SPI is missing (at-spi2-core, python3-pyatspi, dbus)"
    echo "skipped: AT-SPI is missing"
    exit 77
  fi
}

# Sets window_id to the first visible window of the program whose title
# matches PATTERN. Polls rather than using xdotool's --sync, which gives up
# when a window it is looking at closes under it (a box just dismissed).
wait_window() {
  local pattern=$1 deadline=$((SECONDS + LIMIT))
  until window_id=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$pattern" 2>/dev/null |
                      head -n 1) && [ -n "$window_id" ]; do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before a window titled /$pattern/ appeared"
    [ "$SECONDS" -lt "$deadline" ] || fail "no window titled /$pattern/ within ${LIMIT}s"
    sleep 0.05
  done
}

wait_gone() {
  local pattern=$1 deadline=$((SECONDS + LIMIT))
  while xdotool search --all --onlyvisible --pid "$app_pid" --name "$pattern" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "window /$pattern/ still open after ${LIMIT}s"
    sleep 0.05
  done
}

# Waits until the program has COUNT windows on screen (a menu or a dialog's
# popup is one of its own).
wait_window_count() {
  local count=$1 deadline=$((SECONDS + LIMIT)) visible
  while visible=$(xdotool search --all --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l) &&
        [ "$visible" -ne "$count" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$visible windows of the program on screen, not $count"
    sleep 0.05
  done
}

# The "Information" box a save ends with: waited for, and closed with Enter.
confirm_saved() {
  wait_window '^Information$'
  activate "$window_id"
  keys Return
  wait_gone '^Information$'
}

# Brings the window to the front and waits until it has the keyboard: the X
# focus is on it and the window manager names it the active window (wine
# gives a window the X focus only once it is the foreground one). xdotool's
# --sync is no such wait: while no window is active yet (a fresh screen) it
# cannot read the active window and returns at once, and keys sent then are lost.
activate() {
  local window=$1 deadline=$((SECONDS + LIMIT)) focus= active=
  xdotool windowactivate "$window" >/dev/null 2>&1 || fail "could not activate window $window"
  until focus=$(xdotool getwindowfocus -f 2>/dev/null) && [ "$focus" = "$window" ] &&
        active=$(xdotool getactivewindow 2>/dev/null) && [ "$active" = "$window" ]; do
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "window $window did not take the keyboard within ${LIMIT}s (X focus on ${focus:-nothing}, active window ${active:-none})"
    sleep 0.05
  done
}

keys() { xdotool key --clearmodifiers "$@"; }
type_text() { xdotool type --clearmodifiers --delay 30 "$1"; }

# Waits for the program to end by itself and expects it to end cleanly.
wait_exit() {
  local deadline=$((SECONDS + LIMIT)) status=0
  while kill -0 "$app_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program is still running after ${LIMIT}s"
    sleep 0.05
  done
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "the program exited with status $status"
}

# Closes the window as a user does, with Alt+F4 on it.
close_window() {
  activate "$1"
  keys alt+F4
}

# With the keyboard at the end of the name box of the window MAIN, showing
# a copy of the sample at FILE: types "new", saves with Ctrl+S, closes the
# window, and checks that FILE then holds the name たまごっちNEW.
append_new_and_save() {
  local main=$1 file=$2 shown
  type_text "new"
  keys ctrl+s
  confirm_saved
  close_window "$main"
  wait_exit
  shown=$("$VELMOR_CLI" show "$file")
  [ "$(head -n 1 <<<"$shown")" = "name: たまごっちNEW" ] || fail "$file holds: $shown"
}

same_bytes() {
  cmp -s "$1" "$2" || fail "$1 and $2 differ"
}

# Starts the window on a copy of the sample at $E2E_WORK/item.jpg and types
# "zz" over its name, until the title marks the edit; main is the window.
edit_a_copy_of_the_sample() {
  cp "$VELMOR_SAMPLE" "$E2E_WORK/item.jpg"
  start_velmor "$E2E_WORK/item.jpg"
  wait_window '^item\.jpg - Velmor v1\.5$'
  main=$window_id
  activate "$main"
  keys ctrl+a
  type_text "zz"
  wait_window '^item\.jpg\* - Velmor v1\.5$'
}

# With the window showing a copy of the sample at FILE: names the item "pet"
# by keyboard, saves with Alt+S, closes the window, and checks that FILE then
# holds what velmor-cli writes for the same rename of the sample, left at
# $E2E_WORK/expected.jpg.
rename_to_pet_by_keyboard() {
  local file=$1 main=$window_id
  cp "$VELMOR_SAMPLE" "$E2E_WORK/expected.jpg"
  activate "$main"
  keys ctrl+a
  type_text "pet"
  keys alt+s
  confirm_saved
  close_window "$main"
  wait_exit
  "$VELMOR_CLI" rename --name PET "$E2E_WORK/expected.jpg" >/dev/null
  same_bytes "$file" "$E2E_WORK/expected.jpg"
}
