#!/usr/bin/env bash
# "Capture Again After N Seconds" and "Include the mouse pointer" through the real program: a
# window that appears only after the countdown began is in the new capture, the countdown
# window itself never is; Escape and the close box bring the old snapshot back; Print Screen
# cuts the wait short; the pointer's image is in a saved capture at the pointer's place only
# while the box is ticked.
# shellcheck disable=SC2119  # helpers take optional arguments
source "$(dirname "$0")/lib.sh"

SCREEN_W=800
SCREEN_H=600
COUNTDOWN_CLASS="TCaptureCountdown"
# The window that appears during the countdown: a green square, away from where the countdown
# window stands beside the pointer.
MARKER_X=420
MARKER_Y=360
MARKER_SIZE=120
MARKER_COLOR="#00c000"
POINTER_X=560
POINTER_Y=120

# ---- helpers ------------------------------------------------------------------------------


# Share (0..1) of the pixels close to COLOR inside X Y W H of an image.
color_share() {
  local picture="$1" color="$2" x="$3" y="$4" w="$5" h="$6"
  "$IM_CONVERT" "$picture" -crop "${w}x${h}+${x}+${y}" +repage \
    -fuzz 20% -fill black +opaque "$color" -fill white -opaque "$color" \
    -colorspace gray -format '%[fx:mean]' info:
}

# awk's comparison of two decimal numbers: at_least VALUE LIMIT.
at_least() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v >= l) }'; }

countdown_shown() { [ "$(probe -c "$COUNTDOWN_CLASS" visible 2>/dev/null)" = 1 ]; }
countdown_gone() { ! countdown_shown; }

# Starts shown with the given settings, the pointer resting at POINTER_X POINTER_Y, and chooses
# the delayed capture with its shortcut; COUNTDOWN_RECT is then "X Y W H" of the countdown
# window on X, frame included.
start_countdown() {
  settings_write '[Action]' 'ItemIndex=3' '[ScreenArea]' 'ItemIndex=0' "$@"
  xdotool mousemove "$POINTER_X" "$POINTER_Y"
  app_start /FIRSTRUN
  wait_visible
  focus_main
  COUNTDOWN_STARTED=$SECONDS
  press ctrl+d
  wait_until 10 "the countdown window shows" countdown_shown
  ! is_visible || fail "the main window still shows during the countdown"
  local id
  id="$(xdotool search --onlyvisible --name '^Capture in' | head -n 1)"
  [ -n "$id" ] || fail "no countdown window on X"
  COUNTDOWN_ID="$id"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  # shellcheck disable=SC2153  # set by the eval
  COUNTDOWN_RECT="$X $Y $WIDTH $HEIGHT"
  say "countdown window at $COUNTDOWN_RECT"
  screenshot countdown
}

# A window of another program that opens now: ImageMagick's viewer showing a green square.
open_marker() {
  local picture="$WINEPREFIX/../marker.png"
  "$IM_CONVERT" -size "${MARKER_SIZE}x${MARKER_SIZE}" "xc:$MARKER_COLOR" "$picture"
  "$IM_DISPLAY" -title marker -geometry "+${MARKER_X}+${MARKER_Y}" "$picture" >/dev/null 2>&1 &
  MARKER_PID=$!
  wait_until 10 "the marker window shows" bash -c "xdotool search --onlyvisible --name '^marker\$' >/dev/null"
  sleep 0.5
}

# Presses KEY (Print or Escape) with the X focus on the countdown window, which the main window
# answers by showing again. Wine sees only the keys X hands to its own windows, hot keys
# included; once in a full run a press was lost that way. A press with no answer within 2 s is
# made again, up to three times: still well before the countdown's own end.
press_on_the_countdown() {
  local try
  for try in 1 2 3; do
    x_focus "$COUNTDOWN_ID"
    press "$1"
    probe wait visible 2000 >/dev/null && return
    # Gone already: the press was taken, and the window is on its way.
    countdown_shown || return 0
    say "no answer to $1 within 2 s (try $try)"
  done
}

close_marker() { kill "$MARKER_PID" 2>/dev/null; wait "$MARKER_PID" 2>/dev/null; }

# The marker's inside, a few pixels in from its edges.
marker_share() { color_share "$1" "$MARKER_COLOR" $((MARKER_X + 8)) $((MARKER_Y + 8)) $((MARKER_SIZE - 16)) $((MARKER_SIZE - 16)); }

# OK copies the capture; the marker goes, and SHARE is how much of its inside is its green.
copy_and_measure_the_marker() {
  press_ok
  wait_hidden
  read_clipboard
  close_marker
  SHARE="$(marker_share "$CLIPPED")"
  say "the marker's share of green in the capture: $SHARE"
}

# ---- cases --------------------------------------------------------------------------------

# A window that opens after the countdown began is in the capture; the countdown window is not.
delayed_capture_shows_what_appeared_during_the_countdown() {
  clear_clipboard
  start_countdown '[CaptureDelay]' 'ItemIndex=0'
  open_marker
  wait_visible 15000
  local took=$((SECONDS - COUNTDOWN_STARTED))
  say "shown again after ${took}s"
  [ "$took" -ge 2 ] || fail "the capture came after ${took}s, before the 3 seconds were up"
  countdown_gone || fail "the countdown window still shows"
  copy_and_measure_the_marker
  at_least "$SHARE" 0.99 || fail "the new window is not in the capture (green share $SHARE)"
  local share
  # shellcheck disable=SC2086  # four numbers
  share="$(color_share "$CLIPPED" "$ROOT_COLOR" $COUNTDOWN_RECT)"
  say "the root colour's share where the countdown stood: $share"
  at_least "$share" 0.99 || {
    cp "$CLIPPED" "$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.got.bmp"
    fail "the countdown window is in the capture (root colour's share there $share)"
  }
}

# Escape, or the countdown window's close box: the window comes back at once with the picture
# taken before the countdown, which the marker is not in.
cancel_keeps_the_old_snapshot() {
  local how="$1"
  clear_clipboard
  start_countdown '[CaptureDelay]' 'ItemIndex=2'
  open_marker
  case "$how" in
    escape)
      press_on_the_countdown Escape
      ;;
    close-box)
      probe -c "$COUNTDOWN_CLASS" post 0x0010 0 0 >/dev/null || fail "cannot close the countdown window"
      ;;
  esac
  wait_visible 5000
  local took=$((SECONDS - COUNTDOWN_STARTED))
  [ "$took" -lt 9 ] || fail "the window came back only after ${took}s, as if the countdown had run out"
  wait_until 5 "the countdown window is gone" countdown_gone
  copy_and_measure_the_marker
  at_least "0.01" "$SHARE" || fail "the capture is a new one: the marker is in it (green share $SHARE)"
  local share
  share="$(color_share "$CLIPPED" "$ROOT_COLOR" $((MARKER_X + 8)) $((MARKER_Y + 8)) 100 100)"
  at_least "$share" 0.99 || fail "the old snapshot does not show the bare screen where the marker is ($share)"
}

# Print Screen during a 10-second countdown captures at once, the new window in it.
print_screen_captures_at_once() {
  clear_clipboard
  start_countdown '[CaptureDelay]' 'ItemIndex=2'
  open_marker
  press_on_the_countdown Print
  wait_visible 5000
  local took=$((SECONDS - COUNTDOWN_STARTED))
  say "shown again after ${took}s"
  [ "$took" -lt 8 ] || fail "Print Screen did not cut the countdown short (${took}s)"
  countdown_gone || fail "the countdown window still shows"
  copy_and_measure_the_marker
  at_least "$SHARE" 0.99 || fail "the new window is not in the capture (green share $SHARE)"
}

# Share (0..1) of the pixels of X Y W H in which two pictures differ.
differing_share() {
  local a="$1" b="$2" x="$3" y="$4" w="$5" h="$6" differing
  "$IM_CONVERT" "$a" -crop "${w}x${h}+${x}+${y}" +repage "$WINEPREFIX/../part-a.png"
  "$IM_CONVERT" "$b" -crop "${w}x${h}+${x}+${y}" +repage "$WINEPREFIX/../part-b.png"
  differing="$(compare -fuzz 3% -metric AE "$WINEPREFIX/../part-a.png" "$WINEPREFIX/../part-b.png" null: 2>&1 | awk '{ print int($1) }')"
  awk -v d="$differing" -v n=$((w * h)) 'BEGIN { printf "%.3f\n", d / n }'
}

# Another program's window under the pointer, as where a user points: Notepad from the Wine
# prefix. The pointer then rests in the middle of its empty page, where the page sets its own
# pointer; POINTER_AT is "X Y" of that place.
open_notepad_under_the_pointer() {
  wine notepad </dev/null >/dev/null 2>&1 &
  NOTEPAD_PID=$!
  wait_until 20 "Notepad shows" bash -c "xdotool search --onlyvisible --name 'Notepad' >/dev/null"
  local id
  id="$(xdotool search --onlyvisible --name 'Notepad' | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  # shellcheck disable=SC2153  # set by the eval
  POINTER_AT="$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
  say "Notepad at ${X},${Y} ${WIDTH}x${HEIGHT}; the pointer rests at $POINTER_AT"
  # shellcheck disable=SC2086  # two numbers
  xdotool mousemove $POINTER_AT
  sleep 0.3
  # shellcheck disable=SC2086
  xdotool mousemove_relative 1 1 mousemove $POINTER_AT
  sleep 0.5
}

# With the box ticked the saved picture holds the pointer's image with its hot spot on the
# pointer's place, over the bare desktop and over another program's window alike; without it
# the screen there is as it was.
saved_capture_holds_the_pointer() {
  local ticked="$1" over="${2:-desktop}"
  local saved="$WINEPREFIX/../saved"
  mkdir -p "$saved"
  cd "$saved" || fail "cannot enter $saved"
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=0' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$(winepath -w "$saved")\\" \
    '[IncludePointer]' "Checked=$ticked"
  POINTER_AT="$POINTER_X $POINTER_Y"
  if [ "$over" = another-program ]; then
    open_notepad_under_the_pointer
  else
    # shellcheck disable=SC2086  # two numbers
    xdotool mousemove $POINTER_AT
  fi
  local px py
  read -r px py <<<"$POINTER_AT"
  # X's own picture of the screen never holds the pointer.
  local bare="$WINEPREFIX/../bare.png"
  import -window root "$bare" || fail "cannot read the screen"
  app_start /FIRSTRUN
  wait_visible
  press_ok
  focus_save_dialog
  press Return
  wait_hidden
  [ -n "${NOTEPAD_PID:-}" ] && { kill "$NOTEPAD_PID" 2>/dev/null; wait "$NOTEPAD_PID" 2>/dev/null; }
  local file="$saved/Print Screen.bmp"
  [ -f "$file" ] || fail "nothing saved: $(ls -A "$saved")"
  # What lies where the image would be: from the hot spot down and right. Up and left of it
  # the screen is bare either way, as an arrow's tip is its hot spot.
  local below before
  below="$(differing_share "$file" "$bare" "$px" "$py" 12 18)"
  before="$(differing_share "$file" "$bare" $((px - 12)) $((py - 12)) 12 12)"
  say "share changed from the bare screen below and right of the hot spot: $below, above and left: $before"
  at_least 0 "$before" || fail "pixels up and left of the hot spot changed ($before)"
  local tip
  tip="$(differing_share "$file" "$bare" "$px" "$py" 1 1)"
  if [ "$ticked" = 1 ]; then
    at_least "$below" 0.2 || { cp "$file" "$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.got.bmp"; fail "no pointer in the picture ($below)"; }
    # The hot spot itself is the arrow's tip.
    [ "$tip" = 1.000 ] || fail "the pointer's tip is not on the pointer's place"
  else
    at_least 0 "$below" || { cp "$file" "$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.got.bmp"; fail "the pointer is in the picture though the box is clear ($below)"; }
  fi
}

# General Options keeps the two choices under their keys, and the menu names the new wait.
general_options_keep_the_choices() {
  settings_write
  app_start /FIRSTRUN
  wait_visible
  open_general_options
  probe -t 'General Options' controls | grep -q $'\tInclude the mouse pointer' || fail "no pointer box"
  local l t r b
  read -r l t r b < <(probe -t 'General Options' child-rect 'Include the mouse pointer') || fail "no pointer box"
  xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
  # The delay list stands 150 pixels right of its label; one step down from 5 seconds is 10.
  read -r l t r b < <(probe -t 'General Options' child-rect 'Capture Again After:') || fail "no delay list"
  xdotool mousemove $((l + 150 + 60)) $(((t + b) / 2)) click 1
  sleep 0.3
  press Down Return
  sleep 0.3
  close_general_options Return
  settings_has '^\[IncludePointer\]' "$(settings_file)" || fail "no [IncludePointer] in the settings"
  grep -A1 '^\[IncludePointer\]' <(settings_text "$(settings_file)") | grep -qx 'Checked=1' || fail "the box was not stored ticked"
  grep -A1 '^\[CaptureDelay\]' <(settings_text "$(settings_file)") | grep -qx 'ItemIndex=2' || fail "10 seconds was not stored"
  # The menu item now names the new wait: its shortcut starts a 10-second countdown.
  focus_main
  press ctrl+d
  wait_until 10 "the countdown window shows" countdown_shown
  [ -n "$(xdotool search --onlyvisible --name '^Capture in 10$' | head -n 1)" ] || fail "the countdown does not start at 10"
  probe -c "$COUNTDOWN_CLASS" post 0x0010 0 0 >/dev/null
  wait_visible 5000
}

e2e_setup "${SCREEN_W}x${SCREEN_H}x24"
IM_DISPLAY="$(command -v display-im6.q16 || command -v display)"

run_case "Delayed capture: a window opened during the countdown is in the capture, the countdown window is not" \
  delayed_capture_shows_what_appeared_during_the_countdown
run_case "Delayed capture: Escape brings the old snapshot back" cancel_keeps_the_old_snapshot escape
run_case "Delayed capture: the countdown's close box brings the old snapshot back" cancel_keeps_the_old_snapshot close-box
run_case "Delayed capture: Print Screen during the countdown captures at once" print_screen_captures_at_once
run_case "Pointer: ticked, the saved capture holds the pointer at its place" saved_capture_holds_the_pointer 1
run_case "Pointer: ticked and resting on another program's window, the saved capture holds it there" \
  saved_capture_holds_the_pointer 1 another-program
run_case "Pointer: clear, the saved capture holds the bare screen there" saved_capture_holds_the_pointer 0
run_case "General Options: the wait and the pointer box are stored under their keys" general_options_keep_the_choices
e2e_finish
