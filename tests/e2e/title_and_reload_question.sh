# The title names the open file and marks unsaved edits. Another program
# renames the item while the window has edits: Save is refused with one box
# that says so and asks whether to read the file again, and Return (the
# default) keeps the edits on screen and the other program's file as it is.
file="$E2E_WORK/item.jpg"
edit_a_copy_of_the_sample

"$VELMOR_CLI" rename --name OTHER "$file" >/dev/null
cp "$file" "$E2E_WORK/renamed-elsewhere.jpg"

keys alt+s
# One box, captioned with the program's title: the window and it are all there is.
wait_window '^Velmor v1\.5$'
question=$window_id
wait_window_count 2
activate "$question"
keys Return
wait_gone '^Velmor v1\.5$'

# The edits are still there, unsaved, and nothing was written.
wait_window '^item\.jpg\* - Velmor v1\.5$'
same_bytes "$file" "$E2E_WORK/renamed-elsewhere.jpg"

close_window "$main"
wait_window '^Warning$'
activate "$window_id"
keys alt+n
wait_exit
same_bytes "$file" "$E2E_WORK/renamed-elsewhere.jpg"
