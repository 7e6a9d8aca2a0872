#!/usr/bin/env bash
# Pin to Screen through the real program: the pinned picture read back from the screen pixel for
# pixel where it was captured, zoomed with the wheel, dragged, copied with Ctrl+C and closed by
# Escape, a double-click and Close All Pins, while the main window stays hidden; a new pin and a
# clicked one take the keyboard as a person expects; a pin zoomed far in and back to its actual
# size stays within reach; the action in the Defaults dialog and a stored choice of it.
#
# The cases about the keyboard run with a window manager, as on a desktop, since it decides where
# the keyboard goes after a click; the others without one, which keeps the pins where the program
# puts them (one constrains a pin to the screen once the pin has been in front).
# The screen shows a seeded plasma, so a pin that is off by a pixel differs from the screen.
# E2E_DOCS_SHOT=FILE keeps a picture of the pin at 150 % over the screen it was taken from.
# shellcheck disable=SC2119  # helpers take optional arguments
source "$(dirname "$0")/lib.sh"

SCREEN_W=640
SCREEN_H=480
PIN_CLASS=TVantaroScreenPin
PIN_TITLE='^Pinned capture$'
FRAME=2
# The area every case pins: the rectangle dragged from (100, 100) to (300, 200).
AREA=(100 100 201 101)

# ---- helpers ------------------------------------------------------------------------------

pins_shown() { xdotool search --onlyvisible --name "$PIN_TITLE" 2>/dev/null | wc -l; }
expect_pins() {
  wait_until 10 "$1 pin(s) show" bash -c "[ \"\$(xdotool search --onlyvisible --name '$PIN_TITLE' 2>/dev/null | wc -l)\" = $1 ]"
}

# "LEFT TOP RIGHT BOTTOM" of the (first) pin's window, in screen pixels.
pin_rect() { probe -c "$PIN_CLASS" rect; }

expect_pin_rect() {
  wait_until 10 "the pin's window is at $*" bash -c "[ \"\$(wine '$VPS_PROBE' -c $PIN_CLASS rect </dev/null)\" = '$*' ]"
}

expect_main_hidden() { ! is_visible || fail "the main window showed while a pin was open"; }

# Pixels in which the screen now, cut at X Y W H, differs from the original screen at SX SY W H.
screen_differs_in() {
  local x="$1" y="$2" w="$3" h="$4" sx="$5" sy="$6" shot="$WINEPREFIX/../now.png"
  import -window root "$shot" || return 1
  "$IM_CONVERT" "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$WINEPREFIX/../shown-part.png"
  "$IM_CONVERT" "$SCREEN_PICTURE" -crop "${w}x${h}+${sx}+${sy}" +repage "$WINEPREFIX/../expected.png"
  compare -metric AE "$WINEPREFIX/../shown-part.png" "$WINEPREFIX/../expected.png" null: 2>&1 | awk '{ print int($1) }'
}

# The screen at X Y W H must show the original screen at SX SY W H, pixel for pixel. Without a
# window manager Wine may take a second or two to unmap a hidden window, so the screen is read
# again until it does or 10 seconds have passed.
expect_screen_shows() {
  local deadline=$((SECONDS + 10)) differing
  while :; do
    differing="$(screen_differs_in "$@")"
    [ "$differing" = 0 ] && break
    if [ "$SECONDS" -ge "$deadline" ]; then
      cp "$WINEPREFIX/../now.png" "$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.got.png"
      fail "$differing of the $(($3 * $4)) pixels at ${3}x${4}+${1}+${2} differ from the captured area"
    fi
    sleep 0.3
  done
  say "the screen at ${3}x${4}+${1}+${2} shows the screen's ${5},${6} exactly"
}

# "R G B" of one pixel of the screen now.
screen_pixel() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -n 1
}


# Starts the program with Pin to Screen chosen (and the further settings lines given), draws the
# area and presses OK: one pin opens.
pin_the_area() {
  settings_write '[ScreenArea]' 'ItemIndex=3' '[Action]' 'ItemIndex=5' "$@"
  app_start /FIRSTRUN
  wait_visible
  next_pin
}

# A further activation's OK over the kept selection: one more pin.
next_pin() {
  local before
  before="$(pins_shown)"
  is_visible || { second_start; wait_visible; }
  if [ "$before" = 0 ]; then
    click_select_button
    drag 100 100 300 200
    press Return
    probe -c TfmSelectedArea wait hidden 15000 >/dev/null || fail "the selection did not end"
  fi
  press_ok
  wait_hidden
  expect_pins $((before + 1))
}

# A window manager for the rest of this case.
with_a_window_manager() {
  vps_wm_start || fail "no window manager"
  trap 'kill $OTHER_PID "$VPS_WM_PID" 2>/dev/null; wait "$VPS_WM_PID" 2>/dev/null' EXIT
}

# A click in the middle of the (first) pin, as a person gives a window the keyboard.
click_pin() {
  local l t r b
  read -r l t r b < <(pin_rect) || fail "no pin to click"
  say "click the pin at $(((l + r) / 2)),$(((t + b) / 2))"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
  sleep 0.3
}

# Another program's window takes the keyboard from a click, away from the pins: a message box
# in the screen's top-right corner, opened at the first call.
click_another_program() {
  if [ -z "${OTHER_PID:-}" ]; then
    xmessage -geometry -10+10 "another program" >/dev/null 2>&1 &
    OTHER_PID=$!
    wait_until 30 "the other program's window shows" bash -c "xdotool search --onlyvisible --name '^xmessage\$' >/dev/null"
  fi
  local id
  id="$(xdotool search --onlyvisible --name '^xmessage$' | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  say "click the other program at $((X + 10)),$((Y + 10))"
  xdotool mousemove $((X + 10)) $((Y + 10)) click 1
  wait_until 10 "the other program has the keyboard" bash -c "[ \"\$(xdotool getwindowfocus)\" = $id ]"
}

# ---- cases --------------------------------------------------------------------------------

pin_shows_zooms_moves_copies_and_closes() {
  local x y w h
  read -r x y w h <<<"${AREA[*]}"
  with_a_window_manager
  # The user was working in another program, which gets the keyboard back once the main
  # window hides.
  click_another_program
  pin_the_area
  expect_pin_rect $((x - FRAME)) $((y - FRAME)) $((x + w + FRAME)) $((y + h + FRAME))
  expect_screen_shows "$x" "$y" "$w" "$h" "$x" "$y"
  [ "$(screen_pixel $((x - 1)) $((y - 1)))" = "0 99 177" ] || fail "no frame around the pin: $(screen_pixel $((x - 1)) $((y - 1)))"
  expect_main_hidden

  say "wheel up twice over the pin's centre, then down twice"
  xdotool mousemove 200 150
  sleep 0.2
  xdotool click 4
  sleep 0.2
  xdotool click 4
  # 150 %: 302x152 around the pointer, (200, 150) staying the picture's (100, 50).
  expect_pin_rect $((50 - FRAME)) $((75 - FRAME)) $((50 + 302 + FRAME)) $((75 + 152 + FRAME))
  if [ -n "${E2E_DOCS_SHOT:-}" ] && [ ! -e "$E2E_DOCS_SHOT" ]; then
    sleep 0.5
    import -window root -crop 400x280+0+0 +repage "$E2E_DOCS_SHOT" || fail "cannot take the picture for the docs"
  fi
  xdotool click 5
  sleep 0.2
  xdotool click 5
  expect_pin_rect $((x - FRAME)) $((y - FRAME)) $((x + w + FRAME)) $((y + h + FRAME))
  expect_screen_shows "$x" "$y" "$w" "$h" "$x" "$y"

  drag 150 150 260 330
  expect_pin_rect $((x + 110 - FRAME)) $((y + 180 - FRAME)) $((x + 110 + w + FRAME)) $((y + 180 + h + FRAME))
  expect_screen_shows $((x + 110)) $((y + 180)) "$w" "$h" "$x" "$y"
  # Where the pin stood, the screen shows again.
  expect_screen_shows "$x" "$y" "$w" 80 "$x" "$y"
  expect_main_hidden

  clear_clipboard
  click_another_program
  click_pin
  press ctrl+c
  wait_until 10 "the clipboard offers image/bmp" clipboard_has_bitmap
  xclip -selection clipboard -t image/bmp -o >"$WINEPREFIX/../clipboard.bmp" || fail "cannot read the clipboard"
  local differing
  "$IM_CONVERT" "$SCREEN_PICTURE" -crop "${w}x${h}+${x}+${y}" +repage "$WINEPREFIX/../expected.png"
  differing="$(compare -metric AE "$WINEPREFIX/../clipboard.bmp" "$WINEPREFIX/../expected.png" null: 2>&1 | awk '{ print int($1) }')"
  [ "$differing" = 0 ] || fail "the copied picture differs from the area in $differing pixels"

  press Escape
  expect_pins 0
  expect_screen_shows "$x" "$y" "$w" "$h" "$x" "$y"
  expect_main_hidden
  app_alive || fail "the program ended with its last pin"
}

double_click_closes_one_and_close_all_the_rest() {
  pin_the_area
  next_pin
  next_pin
  expect_main_hidden
  say "double-click the top pin"
  xdotool mousemove 150 150 click --repeat 2 --delay 80 1
  expect_pins 2
  say "right-click, then Close All Pins"
  xdotool mousemove 150 150 click 3
  wait_until 10 "the pin's menu opens" bash -c "[ \"\$(wine '$VPS_PROBE' -c '#32768' visible </dev/null)\" = 1 ]"
  press p
  expect_pins 0
  expect_main_hidden
  [ "$(probe -c "$PIN_CLASS" count)" = 0 ] || fail "closed pins still have windows"
}

# Ctrl+S in a pin saves through the Save dialog as Save as a File does, General Options'
# "After saving, put the file on the clipboard" included: the file is the pinned area exactly.
pin_saves_and_puts_the_file_on_the_clipboard() {
  save_folder
  clear_clipboard
  with_a_window_manager
  click_another_program
  pin_the_area '[FileFormat]' 'ItemIndex=0' '[SavedFileOnClipboard]' 'Checked=1' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  # A new pin has the keyboard without a click.
  press ctrl+s
  answer_save_dialog
  local file="$SAVED/Print Screen.bmp" uri
  # No window hides when a pin's save is done: the file is there once the writer renames its
  # temporary file into place.
  wait_until 10 "'Print Screen.bmp' is saved" test -f "$file"
  "$IM_CONVERT" "$SCREEN_PICTURE" -crop "${AREA[2]}x${AREA[3]}+${AREA[0]}+${AREA[1]}" +repage "$WINEPREFIX/../expected.png"
  local differing
  differing="$(compare -metric AE "$file" "$WINEPREFIX/../expected.png" null: 2>&1 | awk '{ print int($1) }')"
  [ "$differing" = 0 ] || fail "the saved picture differs from the area in $differing pixels"
  wait_until 10 "the clipboard offers text/uri-list" clipboard_offers text/uri-list
  # Wine escapes every byte of the path; what counts is the file it names.
  uri="$(xclip -selection clipboard -t text/uri-list -o | tr -d '\r')"
  uri="$(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.argv[1]))' "$uri")"
  [ "$uri" = "file://$(realpath "$file")" ] || fail "the file offered is '$uri', expected $(realpath "$file")"
  expect_pins 1
  expect_main_hidden
}

# The whole screen pinned, the wheel turned up to 400 % with the pointer near the bottom-right
# corner, then Actual Size from the pin's menu: the zoom alone carries the pin wholly off the
# screen, so a grip's worth of it stays in the top-left corner, where a right-click still opens
# its menu.
pin_zoomed_far_in_and_back_stays_within_reach() {
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=5'
  app_start /FIRSTRUN
  wait_visible
  press_ok
  wait_hidden
  expect_pins 1
  local x=$((SCREEN_W - 10)) y=$((SCREEN_H - 10)) notch
  xdotool mousemove "$x" "$y"
  sleep 0.2
  say "wheel up eight notches at $x,$y"
  for notch in 1 2 3 4 5 6 7 8; do
    xdotool click 4
    sleep 0.1
  done
  # 400 %: four times the screen's size, far up and left of it.
  wait_until 10 "the pin is at 400 %" bash -c "wine '$VPS_PROBE' -c $PIN_CLASS rect </dev/null |
    awk '{ exit !(\$3 - \$1 == 4 * $SCREEN_W + 2 * $FRAME && \$4 - \$2 == 4 * $SCREEN_H + 2 * $FRAME) }'"
  say "at 400 % the pin's window is at $(pin_rect)"
  xdotool click 3
  wait_until 10 "the pin's menu opens" bash -c "[ \"\$(wine '$VPS_PROBE' -c '#32768' visible </dev/null)\" = 1 ]"
  press a
  local grip=48
  expect_pin_rect $((grip - SCREEN_W - FRAME)) $((grip - SCREEN_H - FRAME)) $((grip + FRAME)) $((grip + FRAME))
  say "right-click what is left of the pin in the top-left corner"
  xdotool mousemove $((grip / 2)) $((grip / 2)) click 3
  wait_until 10 "the pin's menu opens there" bash -c "[ \"\$(wine '$VPS_PROBE' -c '#32768' visible </dev/null)\" = 1 ]"
  press l
  expect_pins 0
}

# The Action section's stored index.
stored_action() { settings_text "$(settings_file)" | awk '/^\[/ { s = $0 } s == "[Action]" && /^ItemIndex=/ { sub(/^[^=]*=/, ""); print }'; }

# Defaults: the action list's first entry (Home) or its last (End), then OK.
default_action_by_key() {
  focus_main
  press alt+o
  press d
  wait_until 15 "Defaults opens" bash -c "xdotool search --onlyvisible --name '^Defaults\$' >/dev/null"
  x_focus "$(x_window '^Defaults$')"
  local l t r b
  read -r l t r b < <(probe -t Defaults child-rect 'Default Action') || fail "no 'Default Action' row"
  say "open the action list beside its label"
  xdotool mousemove $((r + 40)) $(((t + b) / 2)) click 1
  sleep 0.5
  press "$1"
  press Return
  sleep 0.3
  press Return
  wait_until 15 "Defaults closes" bash -c "! xdotool search --onlyvisible --name '^Defaults\$' >/dev/null"
}

# A stored 5 is the pin: the main window shows it chosen without a warning; the last entry of the
# Defaults dialog's list is the pin, stored as 5.
stored_pin_comes_back_and_defaults_offer_it() {
  settings_write '[Action]' 'ItemIndex=5'
  app_start /FIRSTRUN
  wait_visible
  local controls
  controls="$(probe controls)"
  grep -qP '^Button\t1\tPi&n to Screen$' <<<"$controls" || fail "Pin to Screen is not chosen: $controls"
  probe -c TMessageForm find >/dev/null 2>&1 && fail "a stored 5 was warned about"
  default_action_by_key Home
  [ "$(stored_action)" = 0 ] || fail "Home in the Defaults' action list stored '$(stored_action)'"
  default_action_by_key End
  [ "$(stored_action)" = 5 ] || fail "the Defaults' last action is stored as '$(stored_action)', not 5"
}

e2e_setup "${SCREEN_W}x${SCREEN_H}x24"
show_plasma_screen pin

run_case "Pin: the area pixel for pixel where it was taken; wheel, drag, Ctrl+C and Escape; the main window hidden" pin_shows_zooms_moves_copies_and_closes
run_case "Pin: a double-click closes one, Close All Pins the rest" double_click_closes_one_and_close_all_the_rest
run_case "Pin: Ctrl+S saves the area, and the saved file goes on the clipboard when asked" pin_saves_and_puts_the_file_on_the_clipboard
run_case "Pin: zoomed to 400 % in the corner and back to Actual Size, a grip of it stays on the screen" pin_zoomed_far_in_and_back_stays_within_reach
run_case "Pin: a stored 5 comes back and the Defaults dialog offers and keeps it" stored_pin_comes_back_and_defaults_offer_it
e2e_finish
