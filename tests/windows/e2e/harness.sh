# Sourced by run inside the Xvfb session: the Linux scenarios' harness
# (waiting on windows by title, keys, checks), with velmor.exe started under
# wine, text entered through the clipboard, and every Windows process of the
# prefix ended on the way out.
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/harness.sh"

readonly WINE=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
readonly WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
clipboard_pid=

on_exit() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    import -window root "$E2E_OUT/failure.png" 2>/dev/null &&
      echo "screen at the failure: $E2E_OUT/failure.png" >&2
  fi
  if [ -n "$clipboard_pid" ]; then
    kill "$clipboard_pid" 2>/dev/null || true
    wait "$clipboard_pid" 2>/dev/null || true
  fi
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  # What the program started (copies, the address handler) and wine's own
  # services end with this prefix's server.
  "$WINESERVER" -k 2>/dev/null || true
  exit "$status"
}

# A path as Windows programs under wine name it: drive Z: is the root.
win_path() { printf 'Z:%s' "${1//\//\\}"; }

start_velmor() {
  (cd "$E2E_WORK" && exec "$WINE" "$VELMOR_EXE" "$@") >>"$E2E_OUT/velmor.log" 2>&1 &
  app_pid=$!
}

# velmor-cli.exe under wine, its output with Windows' line ends taken out.
cli() {
  "$WINE" "$VELMOR_CLI_EXE" "$@" 2>>"$E2E_OUT/cli.log" | tr -d '\r'
}

# Enters TEXT where the keyboard is, through the clipboard: xdotool's typing
# drops kana now and then, a paste does not.
paste_text() {
  if [ -n "$clipboard_pid" ]; then
    kill "$clipboard_pid" 2>/dev/null || true
    wait "$clipboard_pid" 2>/dev/null || true
  fi
  printf '%s' "$1" >"$E2E_OUT/clipboard.txt"
  # -quiet keeps xclip in the foreground, serving the text, until ended here.
  xclip -quiet -selection clipboard -i "$E2E_OUT/clipboard.txt" >/dev/null 2>&1 &
  clipboard_pid=$!
  local deadline=$((SECONDS + LIMIT))
  until [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the clipboard does not hold the text to paste"
    sleep 0.05
  done
  keys ctrl+v
}

# Replaces the whole text of the box that has the keyboard.
replace_text() {
  keys Home shift+End
  paste_text "$1"
}

# The first line of what velmor-cli shows of FILE.
shown_name() { cli show "$(win_path "$1")" | head -n 1; }
