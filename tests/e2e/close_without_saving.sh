# Edit the name, close the window, answer No to the "Warning" prompt: the
# program ends and the file is as it was.
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"

start_velmor "$file"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
keys ctrl+a
type_text "zz"
close_window "$main"
wait_window '^Warning$'
activate "$window_id"
keys alt+n
wait_exit

same_bytes "$file" "$VELMOR_SAMPLE"
