# The unsaved-changes question ("Warning") on File > Open and on closing:
# Cancel keeps the window and its edits and shows no open dialog; Yes saves
# before the open dialog comes; No on closing ends the program without saving.
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"

start_velmor "$(win_path "$file")"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"

# Open, then Cancel (Escape): no dialog, nothing written.
replace_text "いち"
keys ctrl+o
wait_window '^Warning$'
activate "$window_id"
keys Escape
wait_gone '^Warning$'
same_bytes "$file" "$VELMOR_SAMPLE"

# Open, then Yes: saved and acknowledged, then the dialog, dismissed. The
# window takes the second Ctrl+O only once it is done with the first: an
# open dialog after the Cancel would be on screen by the second question
# (or, being modal, take the key itself, and the question would never come).
activate "$main"
keys ctrl+o
wait_window '^Warning$'
xdotool search --all --onlyvisible --pid "$app_pid" --name '^Open file$' >/dev/null 2>&1 &&
  fail "the open dialog came up although the question was cancelled"
activate "$window_id"
keys alt+y
wait_window '^Information$'
activate "$window_id"
keys Return
wait_window '^Open file$'
activate "$window_id"
keys Escape
wait_gone '^Open file$'
[ "$(shown_name "$file")" = "name: いち" ] || fail "after Yes the file holds: $(shown_name "$file")"
cp "$file" "$E2E_WORK/saved.jpg"

# Close, then No: the program ends and the new edit is not written.
activate "$main"
replace_text "に"
close_window "$main"
wait_window '^Warning$'
activate "$window_id"
keys alt+n
wait_exit
same_bytes "$file" "$E2E_WORK/saved.jpg"
