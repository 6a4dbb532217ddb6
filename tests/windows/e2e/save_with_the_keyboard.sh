# Started with a file whose path has spaces and kana; a kana name pasted into
# the name box, saved with Alt+S, acknowledged; the file then holds exactly
# what velmor-cli.exe writes for the same rename.
file="$E2E_WORK/my pet たまご.jpg"
cp "$VELMOR_SAMPLE" "$file"
cp "$VELMOR_SAMPLE" "$E2E_WORK/expected.jpg"

start_velmor "$(win_path "$file")"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
replace_text "ぴょん"
keys alt+s
confirm_saved
close_window "$main"
wait_exit

cli rename --name ぴょん "$(win_path "$E2E_WORK/expected.jpg")" >/dev/null
same_bytes "$file" "$E2E_WORK/expected.jpg"
[ "$(shown_name "$file")" = "name: ぴょん" ] || fail "velmor-cli.exe shows: $(shown_name "$file")"
