# A file without an item record: the empty window, with the "Error" box over
# it and belonging to it; the file as it was.
file="$E2E_WORK/notes.txt"
printf 'Just a shopping list.\nEggs, milk.\n' >"$file"
cp "$file" "$E2E_WORK/original.txt"

start_velmor "$file"
wait_window '^Error$'
box=$window_id
# The window is on screen already, and the box is its own.
main=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$MAIN_WINDOW" 2>/dev/null | head -n 1)
[ -n "$main" ] || fail "the Error box came up before the window"
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ -n "$owner" ] && [ $((owner)) -eq $((main)) ] || fail "the Error box belongs to ${owner:-nothing}, not to the window $main"
# It sits over the window, not alone in a corner.
eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
eval "$(xdotool getwindowgeometry --shell "$box")"
middle_x=$((X + WIDTH / 2)) middle_y=$((Y + HEIGHT / 2))
[ "$middle_x" -ge "$left" ] && [ "$middle_x" -le "$right" ] && [ "$middle_y" -ge "$top" ] &&
  [ "$middle_y" -le "$bottom" ] || fail "the Error box ($X,$Y) is not over the window ($left,$top)-($right,$bottom)"
activate "$box"
keys Return
wait_gone '^Error$'
close_window "$main"
wait_exit

same_bytes "$file" "$E2E_WORK/original.txt"
