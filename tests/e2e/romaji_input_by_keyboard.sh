# Romaji input by keyboard alone: Options > Romaji input turned on with Alt+O
# and its mnemonic, the name typed in Latin letters, F7 for katakana, Ctrl+S.
# The file then holds the katakana name, which velmor-cli reads back in romaji.
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"

start_velmor "$file"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
keys alt+o
wait_window_count 2
keys r
wait_window_count 1

# The keys go back to the name box, whose whole name the first letter replaces.
keys ctrl+a
type_text "tamagotchi"
keys F7
keys ctrl+s
confirm_saved
close_window "$main"
wait_exit

shown=$("$VELMOR_CLI" show "$file")
expected=$'name: タマゴッチ\nreading: tamagotchi'
[ "$(head -n 2 <<<"$shown")" = "$expected" ] || fail "velmor-cli shows: $shown"
