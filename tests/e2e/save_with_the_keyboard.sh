# Rename the item, save with Alt+S, acknowledge, close; the file then holds
# exactly what velmor-cli writes for the same rename.
file="$E2E_WORK/my pet たまご.jpg"
cp "$VELMOR_SAMPLE" "$file"

start_velmor "$file"
wait_window "$MAIN_WINDOW"
rename_to_pet_by_keyboard "$file"
shown=$("$VELMOR_CLI" show "$file")
expected=$'name: PET\nreading: PET\nserial: 1234\nlanguage: japanese'
[ "$(head -n 4 <<<"$shown")" = "$expected" ] || fail "velmor-cli shows: $shown"
