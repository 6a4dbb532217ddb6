# Started without a file, the window asks for one; cancelling the dialog
# leaves the empty window, whose boxes take no typing: closing it after some
# keys asks nothing, and no file appears.
start_velmor
wait_window '^Open file$'
activate "$window_id"
keys Escape
wait_gone '^Open file$'
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
type_text "abc"
# With an item shown this would have left unsaved changes and a "Warning" box
# would hold the program open.
close_window "$main"
wait_exit

[ -z "$(ls -A "$E2E_WORK")" ] || fail "files appeared: $(ls -A "$E2E_WORK")"
