# The Debian package installs with apt-get, its programs run from /usr/bin
# (the window on a fresh screen), its menu entry and AppStream metainfo are
# valid and man finds its pages; apt-get remove then takes every file it
# brought. Run by tests/e2e/run-package, which decides whether this machine
# may have it.
apt=(apt-get -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive

# Folders of the package that were there before it, and stay after it.
existing_dirs="$E2E_OUT/existing-dirs"
dpkg-deb --fsys-tarfile "$VELMOR_DEB" | tar -t | sed -n 's|^\./\(.*\)/$|/\1|p' |
  while read -r dir; do [ -d "$dir" ] && echo "$dir"; done >"$existing_dirs"

# Without the recommended packages, so the package's own dependencies must
# be enough to run it.
"${apt[@]}" install -y --no-install-recommends "$VELMOR_DEB" >"$E2E_OUT/install.log" 2>&1 ||
  fail "apt-get install failed: $(tail -n 5 "$E2E_OUT/install.log")"
dpkg-query -W -f='${Status}' velmor | grep -qx 'install ok installed' || fail "velmor is not installed"
dpkg -L velmor >"$E2E_OUT/files"

file="$E2E_WORK/my item.jpg"
cp "$VELMOR_SAMPLE" "$file"
[ "$(/usr/bin/velmor-cli show "$file" | head -n 1)" = "name: たまごっち" ] ||
  fail "/usr/bin/velmor-cli does not read the sample"

start_program /usr/bin/velmor "$file"
wait_window "$MAIN_WINDOW"
[ "$(readlink "/proc/$app_pid/exe")" = /usr/bin/velmor ] || fail "not the installed program"
close_window "$window_id"
wait_exit
same_bytes "$file" "$VELMOR_SAMPLE"

desktop-file-validate /usr/share/applications/velmor.desktop >"$E2E_OUT/desktop-file-validate.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$E2E_OUT/desktop-file-validate.log")"
# What a software centre lists the program from.
appstreamcli validate --no-net /usr/share/metainfo/example.velmor.velmor.metainfo.xml \
  >"$E2E_OUT/appstreamcli.log" 2>&1 || fail "appstreamcli validate: $(cat "$E2E_OUT/appstreamcli.log")"

# Minimal images tell dpkg to leave manual pages out (path-exclude in
# /etc/dpkg/dpkg.cfg.d); there man cannot find them, through no fault of the
# package. The last filter that matches a path decides, as in dpkg.
dpkg_leaves_out() {
  local path=$1 verdict=1 kind glob
  while read -r kind glob; do
    # shellcheck disable=SC2053  # the glob is a pattern on purpose
    [[ $path == $glob ]] || continue
    case "$kind" in
      path-exclude) verdict=0 ;;
      path-include) verdict=1 ;;
    esac
  done < <(cat /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/* 2>/dev/null | grep -E '^path-(exclude|include)[ =]' | tr '=' ' ')
  return "$verdict"
}
for page in velmor velmor-cli; do
  installed=/usr/share/man/man1/$page.1.gz
  if dpkg_leaves_out "$installed"; then
    echo "man -w $page not checked: this machine's dpkg configuration leaves out $installed"
    continue
  fi
  [ "$(man -w "$page" 2>&1)" = "$installed" ] || fail "man -w $page finds '$(man -w "$page" 2>&1)', not $installed"
done

"${apt[@]}" remove -y velmor >"$E2E_OUT/remove.log" 2>&1 ||
  fail "apt-get remove failed: $(tail -n 5 "$E2E_OUT/remove.log")"
if dpkg-query -W -f='${Status}' velmor 2>/dev/null | grep -q 'install ok'; then
  fail "velmor is still installed after apt-get remove"
fi
left=()
while read -r path; do
  [ "$path" = /. ] && continue
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    grep -qxF "$path" "$existing_dirs" || left+=("$path")
  elif [ -e "$path" ] || [ -L "$path" ]; then
    left+=("$path")
  fi
done <"$E2E_OUT/files"
[ ${#left[@]} -eq 0 ] || fail "apt-get remove left: ${left[*]}"
