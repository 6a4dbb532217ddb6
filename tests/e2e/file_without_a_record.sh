# A file without an item record: the "Error" box, then the empty window, and
# the file as it was.
file="$E2E_WORK/notes.txt"
printf 'Just a shopping list.\nEggs, milk.\n' >"$file"
cp "$file" "$E2E_WORK/original.txt"

start_velmor "$file"
wait_window '^Error$'
activate "$window_id"
keys Return
wait_gone '^Error$'
wait_window "$MAIN_WINDOW"
close_window "$window_id"
wait_exit

same_bytes "$file" "$E2E_WORK/original.txt"
