# A file whose name is not UTF-8, as "Open with" hands it over: the window
# opens it from the command line, saves it, and ends cleanly.
file="$E2E_WORK/"$'caf\xe9.jpg'
cp "$VELMOR_SAMPLE" "$file"
cp "$VELMOR_SAMPLE" "$E2E_WORK/expected.jpg"

start_velmor "$file"
# The byte that is no character shows as the replacement character.
wait_window $'^caf\xef\xbf\xbd\\.jpg - Velmor v1\\.5$'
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
