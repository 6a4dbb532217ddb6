# cmake --install puts both programs, a valid desktop entry, the icon, valid
# AppStream metainfo and the manual pages under the prefix; the entry's command line, run as a desktop
# would run it, opens the window on the file, and the window manager sees the
# icon and a window that cannot be resized or maximized.
prefix="$E2E_WORK/prefix"
cmake --install "$VELMOR_BUILD_DIR" --prefix "$prefix" >"$E2E_OUT/install.log" || fail "cmake --install failed"

entry="$prefix/share/applications/velmor.desktop"
for installed in bin/velmor bin/velmor-cli share/applications/velmor.desktop \
                 share/icons/hicolor/scalable/apps/velmor.svg share/metainfo/example.velmor.velmor.metainfo.xml \
                 share/man/man1/velmor.1.gz share/man/man1/velmor-cli.1.gz share/doc/velmor/copyright; do
  [ -f "$prefix/$installed" ] || fail "not installed: $installed"
done
for program in velmor velmor-cli; do
  [ -x "$prefix/bin/$program" ] || fail "not executable: bin/$program"
done
desktop-file-validate "$entry" >"$E2E_OUT/desktop-file-validate.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$E2E_OUT/desktop-file-validate.log")"
for line in 'Name=Velmor' 'Comment=Tamagotchi item renamer' 'Exec=velmor %f' 'Icon=velmor' \
            'MimeType=image/jpeg;text/plain;' 'Categories=Utility;'; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line: $line"
done
appstreamcli validate --no-net "$prefix/share/metainfo/example.velmor.velmor.metainfo.xml" \
  >"$E2E_OUT/appstreamcli.log" 2>&1 || fail "appstreamcli validate: $(cat "$E2E_OUT/appstreamcli.log")"
grep -qF '<launchable type="desktop-id">velmor.desktop</launchable>' \
  "$prefix/share/metainfo/example.velmor.velmor.metainfo.xml" || fail "the metainfo does not name velmor.desktop"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/velmor.svg" || fail "the icon is not an SVG"

file="$E2E_WORK/my item.jpg"
cp "$VELMOR_SAMPLE" "$file"
[ "$("$prefix/bin/velmor-cli" show "$file" | head -n 1)" = "name: たまごっち" ] ||
  fail "the installed velmor-cli does not read the sample"

# The entry's own command line, with the file in place of %f and the prefix
# on PATH, as a desktop that has it installed starts it.
read -r -a command <<<"$(sed -n 's/^Exec=//p' "$entry")"
for i in "${!command[@]}"; do
  [ "${command[$i]}" = "%f" ] && command[$i]=$file
done
PATH="$prefix/bin:$PATH" start_program "${command[@]}"
wait_window "$MAIN_WINDOW"
main=$window_id
[ "$(readlink "/proc/$app_pid/exe")" = "$prefix/bin/velmor" ] || fail "not the installed program"

icons=$(xprop -id "$main" _NET_WM_ICON)
grep -q 'Icon (48 x 48)' <<<"$icons" || fail "the window has no icon"
allowed=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
case "$allowed" in
  *_NET_WM_ACTION_RESIZE* | *_NET_WM_ACTION_MAXIMIZE*) fail "the window can be resized: $allowed" ;;
esac
close_window "$main"
wait_exit
same_bytes "$file" "$VELMOR_SAMPLE"
