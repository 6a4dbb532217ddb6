# A file without an item record: the box with Windows' own "Error" caption,
# owned by the empty window; the file as it was.
file="$E2E_WORK/notes.txt"
printf 'Just a shopping list.\r\nEggs, milk.\r\n' >"$file"
cp "$file" "$E2E_WORK/original.txt"

start_velmor "$(win_path "$file")"
wait_window '^Error$'
box=$window_id
main=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$MAIN_WINDOW" 2>/dev/null | head -n 1)
[ -n "$main" ] || fail "the Error box came up before the window"
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ -n "$owner" ] && [ $((owner)) -eq $((main)) ] || fail "the Error box belongs to ${owner:-nothing}, not to the window $main"
activate "$box"
keys Return
wait_gone '^Error$'
close_window "$main"
wait_exit
same_bytes "$file" "$E2E_WORK/original.txt"
