# A file whose name is not UTF-8, as "Open with" hands it over: the window
# opens it from the command line, saves it, and ends cleanly. Then the same
# name is chosen in the open dialog by keyboard: on a desktop without its own
# dialog (this bare window manager) it is listed and opens all the same.
file="$E2E_WORK/"$'caf\xe9.jpg'
cp "$VELMOR_SAMPLE" "$file"

start_velmor "$file"
# The byte that is no character shows as the replacement character.
wait_window $'^caf\xef\xbf\xbd\\.jpg - Velmor v1\\.5$'
rename_to_pet_by_keyboard "$file"

# The dialog starts in the shown file's folder with the keyboard in "File
# name": "pets" and Enter go into that folder, where the only entry is the
# name, selected; Enter with nothing typed opens it.
mkdir "$E2E_WORK/pets"
mv "$file" "$E2E_WORK/pets/"
start_velmor "$E2E_WORK/expected.jpg"
wait_window "$MAIN_WINDOW"
main=$window_id
activate "$main"
keys ctrl+o
wait_window '^Open file$'
type_text "pets"
keys Return
keys Return
wait_gone '^Open file$'
wait_window $'^caf\xef\xbf\xbd\\.jpg - Velmor v1\\.5$'
close_window "$window_id"
wait_exit
