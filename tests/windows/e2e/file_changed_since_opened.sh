# Another program renames the item while it is shown: Save is refused with a
# report captioned with the program's title, the other program's rename stays
# in the file, and the window keeps the edits (closing still asks).
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"

start_velmor "$(win_path "$file")"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
cli rename --name OTHER "$(win_path "$file")" >/dev/null
cp "$file" "$E2E_WORK/other.jpg"
replace_text "まど"
keys alt+s
# The report is a second window with the program's title: the box.
deadline=$((SECONDS + LIMIT))
until [ "$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$MAIN_WINDOW" 2>/dev/null | wc -l)" -ge 2 ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "no report of the changed file within ${LIMIT}s"
  sleep 0.05
done
report=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$MAIN_WINDOW" | grep -vx "$main" | head -n 1)
activate "$report"
keys Return
close_window "$main"
wait_window '^Warning$'
activate "$window_id"
keys alt+n
wait_exit
same_bytes "$file" "$E2E_WORK/other.jpg"
