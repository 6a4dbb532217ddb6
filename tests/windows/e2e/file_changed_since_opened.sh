# Another program renames the item while it is shown: Save is refused with a
# report captioned with the program's title, then the question whether to
# read the file again, whose default keeps the edits; the other program's
# rename stays in the file, and closing still asks.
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
# Then the question whether to read the file again; Return takes its default,
# keeping the edits.
deadline=$((SECONDS + LIMIT))
until question=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$MAIN_WINDOW" 2>/dev/null |
                   grep -vx -e "$main" -e "$report" | head -n 1) && [ -n "$question" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "no question whether to reload the changed file within ${LIMIT}s"
  sleep 0.05
done
activate "$question"
keys Return
wait_window '^item\.jpg\* - Velmor v1\.5$'
close_window "$main"
wait_window '^Warning$'
activate "$window_id"
keys alt+n
wait_exit
same_bytes "$file" "$E2E_WORK/other.jpg"
