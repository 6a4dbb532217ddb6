# The serial box by keyboard: Tab from the name box to the serial, "12g"
# typed over it, of which the box keeps "12" (a letter no serial holds is
# dropped, as in the Qt window), Alt+S; the file then holds exactly what
# velmor-cli.exe writes for serial 12.
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"
cp "$VELMOR_SAMPLE" "$E2E_WORK/expected.jpg"

start_velmor "$(win_path "$file")"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
# Name box, Google translate, the picker, then (Restore and Save disabled) the serial.
keys Tab Tab Tab
keys Home shift+End
type_text "12g"
keys alt+s
confirm_saved
close_window "$main"
wait_exit

cli rename --serial 12 "$(win_path "$E2E_WORK/expected.jpg")" >/dev/null
same_bytes "$file" "$E2E_WORK/expected.jpg"
serial=$(cli show "$(win_path "$file")" | grep '^serial: ')
[ "$serial" = "serial: 12" ] || fail "velmor-cli.exe shows: $serial"
