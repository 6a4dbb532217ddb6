# With nothing to save, Alt+S and Alt+X type nothing into the name box. A
# Save pressed with Space, and a Restore pressed with Space, leave the
# keyboard in the name box, ready to go on typing: what is pasted next goes
# into the name, not into the serial box.
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"
original=$(shown_name "$file")

start_velmor "$(win_path "$file")"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
keys alt+s alt+x
# Keys are handled in order: once the open dialog is up, both were.
keys ctrl+o
wait_window '^Open file$'
activate "$window_id"
keys Escape
wait_gone '^Open file$'
title=$(xdotool getwindowname "$main")
[[ $title != *'*'* ]] || fail "Alt+S or Alt+X with nothing to save changed the name: $title"
[ "$(shown_name "$file")" = "$original" ] || fail "the file changed: $(shown_name "$file")"

# Save by Space: from the name box, back past the serial box to Save.
activate "$main"
replace_text "ぴょん"
keys shift+Tab shift+Tab space
confirm_saved
activate "$main"
paste_text "X"
keys alt+s
confirm_saved
[ "$(shown_name "$file")" = "name: ぴょんX" ] || fail "after a save by Space, then a paste: $(shown_name "$file")"

# Restore by Space brings back the name the file holds, then a paste and Save.
activate "$main"
replace_text "いち"
keys shift+Tab shift+Tab shift+Tab space
paste_text "Y"
keys alt+s
confirm_saved
[ "$(shown_name "$file")" = "name: ぴょんXY" ] || fail "after a restore by Space, then a paste: $(shown_name "$file")"
close_window "$main"
wait_exit
