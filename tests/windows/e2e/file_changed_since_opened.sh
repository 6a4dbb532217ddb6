# Another program renames the item while it is shown: Save is refused with
# one box captioned with the program's title that says so and asks what to
# do; its default (Cancel) keeps the edits and the other program's rename in
# the file. Then the other program changes only the serial, and "Save over
# it" (Alt+S on the box) puts in the user's name alone: the file holds the
# other program's serial with that name, exactly what velmor-cli writes for
# it, and the window shows it unmarked.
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
# The question is the one window besides the main one with the program's title.
answer_changed_file() {
  deadline=$((SECONDS + LIMIT))
  until question=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$MAIN_WINDOW" 2>/dev/null |
                     grep -vx "$main" | head -n 1) && [ -n "$question" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no question about the changed file within ${LIMIT}s"
    sleep 0.05
  done
  activate "$question"
  keys "$1"
}
answer_changed_file Return
wait_window '^item\.jpg\* - Velmor v1\.5$'
[ "$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$MAIN_WINDOW" | wc -l)" -eq 1 ] ||
  fail "a second box followed the question"
same_bytes "$file" "$E2E_WORK/other.jpg"

# Now the other program changes the serial alone; the edit is the name's.
cli rename --serial 777 "$(win_path "$file")" >/dev/null
cp "$file" "$E2E_WORK/expected.jpg"
cli rename --name-romaji mado "$(win_path "$E2E_WORK/expected.jpg")" >/dev/null
activate "$main"
keys alt+s
answer_changed_file alt+s
confirm_saved
wait_window '^item\.jpg - Velmor v1\.5$'
same_bytes "$file" "$E2E_WORK/expected.jpg"
[ "$(cli show "$(win_path "$file")" | grep "^serial:")" = "serial: 777" ] ||
  fail "after saving over it the file holds: $(cli show "$(win_path "$file")")"
close_window "$main"
wait_exit
