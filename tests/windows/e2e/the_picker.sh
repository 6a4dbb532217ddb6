# The character picker by keyboard: with the name emptied, Tab twice reaches
# the picker; each Down shows the next entry in place of the character after
# the caret ("あ", then "い"), and Save stores it; a character typed into the
# picker goes into the name as typed and is saved upper-cased.
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"

start_velmor "$(win_path "$file")"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
keys Home shift+End Delete
keys Tab Tab
keys Down
keys Down
keys alt+s
confirm_saved
[ "$(shown_name "$file")" = "name: い" ] || fail "after picking: $(shown_name "$file")"

# Save is disabled once saved, so the keyboard is back in the name box; with
# the caret moved to the end, "k" typed into the picker is appended.
activate "$main"
keys End
keys Tab Tab
type_text "k"
keys Escape
keys alt+s
confirm_saved
close_window "$main"
wait_exit
[ "$(shown_name "$file")" = "name: いK" ] || fail "after typing into the picker: $(shown_name "$file")"
