# The window at the bottom of the screen: the picker's list, opened from the
# keyboard, leaves the name box in sight; Alt+S in the picker of a window
# with nothing to save types no "s" into the name. Then a file dragged from
# another program onto the window, which stays the active one, opens, and
# the keys typed next go into the name box, as after File > Open.
require_at_spi
here=$(dirname "${BASH_SOURCE[0]}")
file="$E2E_WORK/item.jpg"
dropped="$E2E_WORK/dropped.jpg"
cp "$VELMOR_SAMPLE" "$file"
cp "$VELMOR_SAMPLE" "$dropped"

start_session_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_velmor "$file"
wait_window '^item\.jpg - Velmor v1\.5$'
main=$window_id

# Down to the screen's bottom edge. The window manager places the frame,
# whose title bar is above the window.
read -r _ screen_height < <(xdotool getdisplaygeometry)
eval "$(xdotool getwindowgeometry --shell "$main")"
frame=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
IFS=', ' read -r _ _ frame_top frame_bottom <<<"$frame"
target=$((screen_height - frame_bottom - HEIGHT))
xdotool windowmove "$main" "$X" $((target - frame_top))
deadline=$((SECONDS + LIMIT))
until eval "$(xdotool getwindowgeometry --shell "$main")" && [ "$Y" -eq "$target" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the window did not go to the screen's bottom (at $Y, not $target)"
  sleep 0.05
done

activate "$main"
keys Tab Tab  # past Google translate, into the picker
keys alt+s
keys alt+Down
wait_window_count 2
popup=$(xdotool search --all --onlyvisible --pid "$app_pid" | grep -vx "$main" | head -n 1)
title=$(xdotool getwindowname "$main")
[ "$title" = "item.jpg - Velmor v1.5" ] || fail "Alt+S in the picker changed the name: the title reads '$title'"
eval "$(xdotool getwindowgeometry --shell "$popup")"
read -r list_x list_y list_w list_h <<<"$X $Y $WIDTH $HEIGHT"
name_box=$(timeout "$LIMIT" /usr/bin/python3 "$here/accessible_extents.py" Velmor text 'Item name' "$LIMIT" \
             2>>"$E2E_OUT/velmor.log") || fail "no name box on the accessibility bus"
read -r name_x name_y name_w name_h <<<"${name_box#*|}"
if [ "$list_y" -lt $((name_y + name_h)) ] && [ $((list_y + list_h)) -gt "$name_y" ] &&
   [ "$list_x" -lt $((name_x + name_w)) ] && [ $((list_x + list_w)) -gt "$name_x" ]; then
  fail "the list ($list_x,$list_y ${list_w}x$list_h) covers the name box ($name_x,$name_y ${name_w}x$name_h)"
fi
keys Escape
wait_window_count 1

# A drag from another program that never takes the keyboard itself.
start_helper "$VELMOR_DRAG_SOURCE" "$dropped"
deadline=$((SECONDS + LIMIT))
until source=$(xdotool search --onlyvisible --name '^Drag source$' 2>/dev/null | head -n 1) && [ -n "$source" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "no drag source window within ${LIMIT}s"
  sleep 0.05
done
activate "$main"
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --sync --window "$source" 40 40 mousedown 1
deadline=$((SECONDS + LIMIT))
until grep -qx dragging "$E2E_OUT/helper.log" 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the drag did not begin within ${LIMIT}s"
  sleep 0.05
done
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync --window "$main" $((WIDTH * step / 8)) $((HEIGHT - 12))
done
# Let go once the window has taken the drag: the drag source drops only then.
deadline=$((SECONDS + LIMIT))
until grep -qx accepted "$E2E_OUT/helper.log" 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the window did not take the dragged file within ${LIMIT}s"
  sleep 0.05
done
xdotool mouseup 1
wait_window '^dropped\.jpg - Velmor v1\.5$'
[ "$(xdotool getactivewindow)" = "$main" ] || fail "the window is no longer the active one after the drop"

append_new_and_save "$main" "$dropped"
same_bytes "$file" "$VELMOR_SAMPLE"
