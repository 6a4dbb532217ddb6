# Where the open dialog starts: started without a file, in the user's
# Pictures folder (a file name alone, typed, is found there), not in the
# working folder; after a file was opened, in that file's folder.
pictures="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/Pictures"
[ -d "$pictures" ] && [ ! -L "$pictures" ] || fail "the prefix has no Pictures folder of its own"
cp "$VELMOR_SAMPLE" "$pictures/in-pictures.jpg"
trap 'status=$?; rm -f "$pictures/in-pictures.jpg"; (exit "$status"); on_exit' EXIT
mkdir -p "$E2E_WORK/pets"
cp "$VELMOR_SAMPLE" "$E2E_WORK/pets/second.jpg"
cp "$VELMOR_SAMPLE" "$E2E_WORK/pets/third.jpg"

# Each time the name alone, or a whole path, into the name box (Alt+N).
open_from_dialog() {
  wait_window '^Open file$'
  activate "$window_id"
  keys alt+n
  paste_text "$1"
  keys Return
  wait_gone '^Open file$'
  wait_window "^$2 - Velmor v1\\.5\$"
}

start_velmor
open_from_dialog in-pictures.jpg 'in-pictures\.jpg'
main=$window_id
activate "$main"
keys ctrl+o
open_from_dialog "$(win_path "$E2E_WORK/pets/second.jpg")" 'second\.jpg'
activate "$main"
keys ctrl+o
open_from_dialog third.jpg 'third\.jpg'
close_window "$main"
wait_exit
