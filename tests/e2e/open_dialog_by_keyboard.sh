# File > Open by keyboard in the window's own dialog (a bare window manager
# has none of its own), as users know dialogs: the keyboard is in "File
# name"; a typo keeps the dialog, which says so as an alert a screen reader
# reads out; the path of another folder's file typed with Tab completing its
# folder and its name, and Enter, opens that file, not the one shown. The
# keys typed next go to the name box, and Save writes them there.
require_at_spi
here=$(dirname "${BASH_SOURCE[0]}")
mkdir "$E2E_WORK/pets" "$E2E_WORK/other"
first="$E2E_WORK/pets/first.jpg"
second="$E2E_WORK/other/second.jpg"
cp "$VELMOR_SAMPLE" "$first"
cp "$VELMOR_SAMPLE" "$second"

start_session_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_velmor "$first"
wait_window '^first\.jpg - Velmor v1\.5$'
main=$window_id
activate "$main"
keys ctrl+o
wait_window '^Open file$'
activate "$window_id"

type_text "nosuchfile"
keys Return
alert=$(timeout "$LIMIT" /usr/bin/python3 "$here/accessible_extents.py" Velmor alert '.*nosuchfile.*' "$LIMIT" \
          2>>"$E2E_OUT/velmor.log") || fail "no alert about the typo reached the screen reader"
[ "${alert%%|*}" = "“nosuchfile” was not found. Check the name and try again." ] ||
  fail "the alert reads '${alert%%|*}'"
xdotool search --all --onlyvisible --pid "$app_pid" --name '^Open file$' >/dev/null ||
  fail "the dialog closed on a name that names nothing"

# The typo is still there to mend: all of it typed over with the path.
keys ctrl+a
type_text "$E2E_WORK/oth"
keys Tab
type_text "sec"
keys Tab
keys Return
wait_gone '^Open file$'
wait_window '^second\.jpg - Velmor v1\.5$'

append_new_and_save "$main" "$second"
same_bytes "$first" "$VELMOR_SAMPLE"
