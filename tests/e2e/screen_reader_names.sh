# What a screen reader hears: the window's accessibility tree read over AT-SPI
# as Orca would. Each control carries the name a sighted user reads, the
# labels label their boxes, the translate button says what it does, the name
# box's description is the name's reading, and the picker's space entry is
# "Space"; the tool tips say the same to the eye.
# Skipped where AT-SPI is not installed.
require_at_spi

file="$E2E_WORK/item.jpg"
cp "$VELMOR_SAMPLE" "$file"
start_session_bus
# Qt joins the accessibility bus only when asked to, or when a desktop says
# a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_velmor "$file"
wait_window "$MAIN_WINDOW"

tree="$E2E_OUT/accessible-tree.txt"
timeout "$LIMIT" /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/read_accessible_tree.py" Velmor "$LIMIT" \
  >"$tree" 2>>"$E2E_OUT/velmor.log" || fail "could not read the accessibility tree"

expect_line() {
  grep -qxF "$1" "$tree" || fail "no line '$1' in $tree"
}
expect_line "text | Item name | tamagotchi | Item name :"
expect_line "push button | Google translate | Opens a Japanese-to-English translation of the name in your web browser | "
expect_line "combo box | Character | Puts the chosen character into the name, just after the caret | Character :"
expect_line "push button | Save | Writes the name, serial and language into the file | "
expect_line "push button | Restore | Brings back the name, serial and language read from the file | "
expect_line "text | Serial | The item's serial: decimal, or hexadecimal after \$, x or 0x | Serial :"
expect_line "list item | Space |  | "
expect_line "list item | あ |  | "
expect_line "label | Reading : |  | "
expect_line "label | tamagotchi |  | Reading :"
expect_line "menu item | Romaji input |  | "
if grep -E 'nameEdit|translateButton|characterPicker|restoreButton|saveButton|serialEdit|nameLabel|characterLabel|serialLabel|supportPicture|readingLabel|readingText|romajiInputAction' "$tree"; then
  fail "code names reach the screen reader"
fi

# Sighted users get the same words as a tool tip, with the keys that reach the control.
expect_tool_tip() {
  local tip
  tip=$(timeout "$LIMIT" /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/hover_tool_tip.py" Velmor "$1" "$2" "$LIMIT" \
          2>>"$E2E_OUT/velmor.log") || fail "no tool tip over the $1 $2"
  [ "$tip" = "$3" ] || fail "the tool tip over the $1 $2 reads '$tip', not '$3'"
}
expect_tool_tip "push button" "Google translate" \
  "Opens a Japanese-to-English translation of the name in your web browser (Alt+G)"
expect_tool_tip "text" "Item name" "The item's name, as the toy shows it"

close_window "$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$MAIN_WINDOW" | head -n 1)"
wait_exit
