# "Google translate" (Alt+G) hands the translation address of the name to
# the registered https handler (the prefix's handler records its arguments).
file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"
record="$E2E_WORK/handler.out"
export VELMOR_ECHO_OUT
VELMOR_ECHO_OUT=$(win_path "$record")

start_velmor "$(win_path "$file")"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
replace_text "たま ご#"
keys alt+g
deadline=$((SECONDS + LIMIT))
until [ -f "$record" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the https handler was not started within ${LIMIT}s"
  sleep 0.1
done
expected='https://translate.google.com/#ja/en/%E3%81%9F%E3%81%BE%20%E3%81%94%23'
got=$(tail -n +2 "$record" | tr '\0' '\n' | head -n 1)
[ "$(head -n 1 "$record")" = 1 ] || fail "the handler got $(head -n 1 "$record") arguments: $got"
[ "$got" = "$expected" ] || fail "the handler got $got, not $expected"
close_window "$main"
wait_window '^Warning$'
activate "$window_id"
keys alt+n
wait_exit
same_bytes "$file" "$VELMOR_SAMPLE"
