# Rename the item, save with Alt+S, acknowledge, close; the file then holds
# exactly what velmor-cli writes for the same rename.
file="$E2E_WORK/my pet たまご.jpg"
cp "$VELMOR_SAMPLE" "$file"
cp "$VELMOR_SAMPLE" "$E2E_WORK/expected.jpg"

start_velmor "$file"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
keys ctrl+a
type_text "pet"
keys alt+s
confirm_saved
close_window "$main"
wait_exit

"$VELMOR_CLI" rename --name PET "$E2E_WORK/expected.jpg" >/dev/null
same_bytes "$file" "$E2E_WORK/expected.jpg"
shown=$("$VELMOR_CLI" show "$file")
expected=$'name: PET\nreading: PET\nserial: 1234\nlanguage: japanese'
[ "$(head -n 4 <<<"$shown")" = "$expected" ] || fail "velmor-cli shows: $shown"
