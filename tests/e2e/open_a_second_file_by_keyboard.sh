# File > Open by keyboard: Ctrl+O, the other file's name typed into the dialog
# (which starts in the shown file's folder, not the working folder), Enter.
# Then the keys go to the name box and nowhere else: the typed name is what
# Save writes, the first file is untouched, and no popup of the dialog is left.
mkdir "$E2E_WORK/pets"
first="$E2E_WORK/pets/a.jpg"
second="$E2E_WORK/pets/b.jpg"
cp "$VELMOR_SAMPLE" "$first"
cp "$VELMOR_SAMPLE" "$second"

start_velmor "$first"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
keys ctrl+o
wait_window '^Open file$'
type_text "b.jpg"
keys Return
wait_gone '^Open file$'

# Nothing of the dialog stays on screen: the window is the program's only one.
wait_window_count 1

# The caret is at the end of the loaded name; every key must arrive.
type_text "new"
keys ctrl+s
confirm_saved

# The dialog comes back fresh, and Escape leaves the window as it was.
activate "$main"
keys ctrl+o
wait_window '^Open file$'
keys Escape
wait_gone '^Open file$'
close_window "$main"
wait_exit

shown=$("$VELMOR_CLI" show "$second")
[ "$(head -n 1 <<<"$shown")" = "name: たまごっちNEW" ] || fail "the second file holds: $shown"
same_bytes "$first" "$VELMOR_SAMPLE"
