# Started without a file: the open dialog comes up over the window; the file
# typed into it opens. A name typed and then Restore (Alt+R) leaves nothing
# unsaved: the window closes without asking, and the file is as it was.
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"

start_velmor
wait_window '^Open file$'
activate "$window_id"
# To the file name box (Alt+N), and the whole path, wherever the dialog starts.
keys alt+n
paste_text "$(win_path "$file")"
keys Return
wait_gone '^Open file$'
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
replace_text "なまえ"
keys alt+r
close_window "$main"
wait_exit
same_bytes "$file" "$VELMOR_SAMPLE"
