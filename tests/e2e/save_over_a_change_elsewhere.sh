# The user renames the item; meanwhile another program changes only its
# serial. Save finds the file changed, and "Save over it" (Alt+S on the box)
# puts in the new name alone: the file holds the other program's serial with
# the user's name, exactly what velmor-cli writes for that rename of the
# changed file, and the window shows it unmarked.
file="$E2E_WORK/item.jpg"
edit_a_copy_of_the_sample

"$VELMOR_CLI" rename --serial 777 "$file" >/dev/null
cp "$file" "$E2E_WORK/expected.jpg"
"$VELMOR_CLI" rename --name ZZ "$E2E_WORK/expected.jpg" >/dev/null

keys alt+s
wait_window '^Velmor v1\.5$'
activate "$window_id"
keys alt+s
confirm_saved
wait_window '^item\.jpg - Velmor v1\.5$'
same_bytes "$file" "$E2E_WORK/expected.jpg"
serial=$("$VELMOR_CLI" show "$file" | grep '^serial:')
[ "$serial" = "serial: 777" ] || fail "after saving over it the file holds $serial"

close_window "$main"
wait_exit
