#!/usr/bin/env bash
# The Windows installer under wine, in a fresh prefix of its own: a silent
# install puts the programs, the Start-menu shortcut, "Open with" and the
# "Apps & features" entry in place for the user alone; the uninstall that
# entry names, run silently, takes every file and registry entry away again,
# and leaves what was there before (the user's default program for .jpg)
# as it was. While the installed velmor.exe runs, neither replaces nor
# removes anything: they fail, or wait until it is closed and then do it all.
# The window needs a screen: the test runs on an Xvfb one of its own.
#
# Usage: silent_install.sh SETUP.exe PROGRAMS_DIR WORK_DIR
#   PROGRAMS_DIR holds the files the install must put in place (the zip's
#   contents); WORK_DIR, made afresh, holds the prefix and what is compared.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${VELMOR_INSTALLER_SCREEN:-}" ]; then
  VELMOR_INSTALLER_SCREEN=1 exec "$root/scripts/xvfb-session" "$0" "$@"
fi
setup=$(realpath "$1")
programs=$(realpath "$2")
work=$3
user=${USER:-$(id -un)}

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
# The display is set before the prefix's first program, whose desktop every
# later window of the prefix uses. No menu entries in the home folder either.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY
wine_loader=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
# Ends every process of this prefix, the wine server included, however the test ends.
trap '"$wineserver" -k 2>/dev/null || true' EXIT

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
wine() { "$wine_loader" "$@"; }
# Waits until every program of the prefix has ended: the uninstaller runs on
# from a copy of itself after the one started has returned.
settle() { "$wineserver" -w; }

# A registry value's data, or nothing and a failure status where it is
# missing. NAME empty: the key's default value.
reg_value() {
  local key=$1 name=$2 selector=(/v "$2")
  [ -z "$name" ] && { selector=(/ve); name='(Default)'; }
  wine reg query "$key" "${selector[@]}" 2>/dev/null | tr -d '\r' |
    awk -v name="$name" -F '    ' '$2 == name { print $4; found = 1 } END { exit !found }'
}
reg_key_exists() { wine reg query "$1" >/dev/null 2>&1; }
expect_value() {  # KEY NAME EXPECTED
  local data
  if ! data=$(reg_value "$1" "$2"); then
    fail "no value ${2:-(Default)} in $1"
  elif [ "$data" != "$3" ]; then
    fail "$1 ${2:-(Default)} is '$data', not '$3'"
  else
    pass "$1 ${2:-(Default)} = $3"
  fi
}
expect_no_key() {
  if reg_key_exists "$1"; then fail "$1 is left"; else pass "no $1"; fi
}
# Every file under the users' folders, as one sorted list, to compare. Left
# out: uninstall.exe, which waits for the uninstaller it started and so is
# still running when its folder goes: Windows deletes no running program's
# file, so it is moved into %TEMP% (velXXXX.tmp), the temporary folder's to
# clear.
user_files() {
  (cd "$WINEPREFIX/drive_c/users" && find . -path "./$user/Temp/vel*.tmp" -prune -o -print | LC_ALL=C sort)
}

# The user's own settings before Velmor comes, which must survive: for .jpg a
# default program and another program under "Open with"; for .txt a default
# program alone, in a key that Velmor's "Open with" is added to and taken
# from. (The first command sets the prefix up.)
wine wineboot --init >/dev/null 2>&1
classes='HKCU\Software\Classes'
wine reg add "$classes\\.jpg" /ve /d jpegviewer.file /f >/dev/null
wine reg add "$classes\\.jpg\\OpenWithProgids" /v Other.Viewer /t REG_NONE /f >/dev/null
wine reg add "$classes\\.txt" /ve /d texteditor.file /f >/dev/null
settle
user_files >"$work/files-before"

# Asks for no administrator: Windows reads that from the installer's manifest.
if grep -aq 'level="asInvoker"' "$setup"; then pass "the installer runs with the user's rights"
else fail "the installer asks for more than the user's rights"; fi

wine "$setup" /S
settle

app_dir=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Velmor
windows_dir='C:\users\'"$user"'\AppData\Local\Programs\Velmor'
window=false
[ -f "$programs/velmor.exe" ] && window=true

for file in "$programs"/*; do
  name=$(basename "$file")
  if cmp -s "$file" "$app_dir/$name"; then pass "installed $name"; else fail "$name is not installed as packaged"; fi
done
[ -f "$app_dir/uninstall.exe" ] && pass "installed uninstall.exe" || fail "no uninstall.exe"

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor'
expect_value "$uninstall_key" DisplayName Velmor
expect_value "$uninstall_key" DisplayVersion 1.0.2.0
expect_value "$uninstall_key" InstallLocation "$windows_dir"
expect_value "$uninstall_key" Publisher "The Velmor maintainers"
expect_value "$uninstall_key" UninstallString "\"$windows_dir\\uninstall.exe\""
expect_value "$uninstall_key" QuietUninstallString "\"$windows_dir\\uninstall.exe\" /S"

shortcut=$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Velmor.lnk
if $window; then
  expect_value "$uninstall_key" DisplayIcon "$windows_dir\\velmor.exe,0"
  # The shortcut names its target in UTF-16, or in ANSI.
  texts=$({ strings -el "$shortcut"; strings "$shortcut"; } 2>/dev/null || true)
  if grep -qiF "$windows_dir\velmor.exe" <<<"$texts"; then
    pass "the Start-menu shortcut starts velmor.exe"
  else
    fail "no Start-menu shortcut to velmor.exe"
  fi
  command="\"$windows_dir\\velmor.exe\" \"%1\""
  expect_value "$classes\\Applications\\velmor.exe\\shell\\open\\command" "" "$command"
  expect_value "$classes\\Velmor.File\\shell\\open\\command" "" "$command"
  for type in .jpg .jpeg .txt; do
    reg_value "$classes\\Applications\\velmor.exe\\SupportedTypes" "$type" >/dev/null &&
      pass "velmor.exe opens $type" || fail "velmor.exe is not offered for $type"
    reg_value "$classes\\$type\\OpenWithProgids" Velmor.File >/dev/null &&
      pass "Velmor is under Open with for $type" || fail "Velmor is not under Open with for $type"
  done
else
  expect_value "$uninstall_key" DisplayIcon "$windows_dir\\velmor-cli.exe,0"
  [ -e "$shortcut" ] && fail "a Start-menu shortcut without the window" || pass "no shortcut without the window"
fi
expect_value "$classes\\.jpg" "" jpegviewer.file
expect_value "$classes\\.txt" "" texteditor.file
reg_value "$classes\\.jpg\\OpenWithProgids" Other.Viewer >/dev/null &&
  pass "the other program stays under Open with" || fail "the other program is gone from Open with"

# Uninstall as "Apps & features" does it for scripts: its quiet command.
quiet=$(reg_value "$uninstall_key" QuietUninstallString)
uninstaller=${quiet%\" /S}
uninstaller=${uninstaller#\"}
uninstall() { wine "$uninstaller" /S; }

if $window; then
  # The installed window, open on a file, as a user leaves it while a script
  # upgrades or uninstalls; closed as Windows asks a program to close.
  sample=$work/item.jpg
  cp "$root/examples/sample-item.jpg" "$sample"
  velmor_pid=
  start_velmor() {
    wine "$windows_dir\\velmor.exe" "Z:${sample//\//\\}" >>"$work/velmor.log" 2>&1 &
    velmor_pid=$!
    local deadline=$((SECONDS + 30))
    until xdotool search --name '^item\.jpg - Velmor' >/dev/null 2>&1; do
      [ "$SECONDS" -lt "$deadline" ] || { fail "velmor.exe did not come up"; return 1; }
      sleep 0.1
    done
  }
  close_velmor() {
    wine taskkill /im velmor.exe >/dev/null 2>&1 || true
    local deadline=$((SECONDS + 30))
    while kill -0 "$velmor_pid" 2>/dev/null; do
      [ "$SECONDS" -lt "$deadline" ] || { fail "velmor.exe did not close"; kill "$velmor_pid"; break; }
      sleep 0.1
    done
    wait "$velmor_pid" 2>/dev/null || true
  }
  # The folder's files with their contents, to see that nothing changed.
  installed() { (cd "$app_dir" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k 2); }

  # An older version in place: its programs differ from the packaged ones
  # (bytes after a program's end leave it working).
  for name in velmor.exe velmor-cli.exe; do printf 'older' >>"$app_dir/$name"; done
  installed >"$work/installed-older"
  start_velmor

  status=0
  wine "$setup" /S || status=$?
  [ "$status" -ne 0 ] && pass "install /S over the running window fails ($status)" ||
    fail "install /S over the running window reports success"
  installed >"$work/installed-now"
  diff -q "$work/installed-older" "$work/installed-now" >/dev/null &&
    pass "the failed install left the installed version whole" || fail "the failed install changed files"

  status=0
  uninstall || status=$?
  [ "$status" -ne 0 ] && pass "uninstall /S with the window open fails ($status)" ||
    fail "uninstall /S with the window open reports success"
  installed >"$work/installed-now"
  diff -q "$work/installed-older" "$work/installed-now" >/dev/null &&
    pass "the failed uninstall left every file" || fail "the failed uninstall removed files"
  reg_key_exists "$uninstall_key" && pass "the failed uninstall left its entry" || fail "the failed uninstall removed its entry"
  [ -e "$shortcut" ] && pass "the failed uninstall left the shortcut" || fail "the failed uninstall removed the shortcut"

  # WHAT (a command), started while the window is open, which is then closed
  # while WHAT waits for it: WHAT then does it all and ends with 0.
  succeeds_once_closed() {
    local what=$1 pid status=0
    shift
    "$@" &
    pid=$!
    close_velmor
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] && pass "$what ends once the window is closed" || fail "$what after closing failed ($status)"
  }
  succeeds_once_closed "install /S" wine "$setup" /S
  settle
  for name in velmor.exe velmor-cli.exe; do
    cmp -s "$programs/$name" "$app_dir/$name" && pass "the upgrade replaced $name" || fail "the upgrade left the old $name"
  done

  start_velmor
  succeeds_once_closed "uninstall /S" uninstall
else
  status=0
  uninstall || status=$?
  [ "$status" -eq 0 ] && pass "uninstall /S" || fail "uninstall /S failed ($status)"
fi
settle

[ -e "$app_dir" ] && fail "the install folder is left: $(ls -A "$app_dir" | tr '\n' ' ')" || pass "no install folder"
[ -e "$shortcut" ] && fail "the shortcut is left" || pass "no shortcut"
expect_no_key "$uninstall_key"
expect_no_key "$classes\\Applications\\velmor.exe"
expect_no_key "$classes\\Velmor.File"
expect_no_key "$classes\\.jpeg"
expect_no_key "$classes\\.txt\\OpenWithProgids"
expect_value "$classes\\.txt" "" texteditor.file
expect_value "$classes\\.jpg" "" jpegviewer.file
reg_value "$classes\\.jpg\\OpenWithProgids" Other.Viewer >/dev/null &&
  pass "the other program still under Open with" || fail "the other program is gone from Open with"
reg_value "$classes\\.jpg\\OpenWithProgids" Velmor.File >/dev/null &&
  fail "Velmor is left under Open with for .jpg" || pass "Velmor is gone from Open with for .jpg"
# Nothing else either: the users' files are the ones there before.
user_files >"$work/files-after"
if diff "$work/files-before" "$work/files-after" >"$work/files-left"; then pass "no file left"
else fail "files left or removed: $(cat "$work/files-left")"; fi

if [ "$failures" -ne 0 ]; then
  echo "silent install: $failures check(s) failed (prefix: $WINEPREFIX)" >&2
  exit 1
fi
echo "silent install and uninstall: every check passed"
