# Romaji input by keyboard: Alt+O, R turns it on; "tamagotchi" typed into the
# emptied name box is composed as it is typed, F7 turns it into katakana, and
# Alt+S saves it; velmor-cli.exe then reads タマゴッチ back from the file.
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"

start_velmor "$(win_path "$file")"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
keys alt+o
keys r
keys Home shift+End Delete
type_text "tamagotchi"
keys F7
keys alt+s
confirm_saved
close_window "$main"
wait_exit

[ "$(shown_name "$file")" = "name: タマゴッチ" ] || fail "velmor-cli.exe shows: $(shown_name "$file")"
reading=$(cli show "$(win_path "$file")" | grep '^reading: ')
[ "$reading" = "reading: tamagotchi" ] || fail "velmor-cli.exe reads it as: $reading"
