#!/usr/bin/env bash
# The stored choices as a person meets them: a first start with no settings file shows the
# window's design values without a word, and a settings file with one bad value warns once
# about that value and still brings the others back. A settings file another program holds open
# at the start is named in a message, and the changes of that run are found by the next start.
# shellcheck disable=SC2119  # helpers take optional arguments
source "$(dirname "$0")/lib.sh"

# The options as the window shows them, one line each: "CAPTION=STATE" for the choices and
# check boxes, and "sliders=SAVED,MAILED" for the two JPEG quality sliders, which come first
# among the track bars.
shown_options() {
  probe controls | awk -F'\t' '
    $1 == "Button" && $2 != "-" && $3 != "" { print $3 "=" $2 }
    tolower($1) == "msctls_trackbar32" { sliders[++n] = $2 }
    END { print "sliders=" sliders[1] "," sliders[2] }'
}

# Fails unless every expected "CAPTION=STATE" line is among the shown options.
expect_options() {
  local shown line
  shown="$(shown_options)" || fail "cannot read the window's controls"
  for line in "$@"; do
    grep -qxF "$line" <<<"$shown" || fail "expected '$line'; the window shows:"$'\n'"$shown"
  done
}


# Counts "Warning" boxes for a while and answers each, so a second one would be seen too.
# Leaves the texts in WARNINGS.
answer_warnings_for() {
  local seconds="$1" deadline text
  WARNINGS=()
  deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if probe -c TMessageForm wait exists 200 >/dev/null; then
      text="$(probe -c TMessageForm controls | awk -F'\t' '$1 != "Button" && $3 ~ /Invalid setting/ { print $3 }')"
      WARNINGS+=("$text")
      say "warning: $text"
      probe -c TMessageForm post 0x0111 1 0 >/dev/null || fail "cannot answer the warning"
      probe -c TMessageForm wait gone 10000 >/dev/null || fail "the warning did not close"
    fi
  done
}

no_settings_file_shows_the_design_values() {
  rm -f "$(settings_file)"
  app_start /FIRSTRUN
  wait_visible
  answer_warnings_for 3
  [ "${#WARNINGS[@]}" -eq 0 ] || fail "a first start without settings warned: ${WARNINGS[*]}"
  expect_options '&All=1' 'Save as a &File=1' '&BMP - Bitmap=1' '&JPG - JPEG=0' 'sliders=2,2'
}

bad_value_warns_once_and_the_others_load() {
  settings_write '[ScreenArea]' 'ItemIndex=1' '[Action]' 'ItemIndex=abc' '[FileFormat]' 'ItemIndex=1' \
    '[JPEGQuality]' 'Position=4' '[EmailJPEGQuality]' 'Position=1'
  app_start /FIRSTRUN
  answer_warnings_for 6
  [ "${#WARNINGS[@]}" -eq 1 ] || fail "expected one warning, saw ${#WARNINGS[@]}"
  [[ "${WARNINGS[0]}" =~ ^Invalid\ setting\ in\ .*VantaroPrintScreen\.INI\\r\\nSection:\ \ Action\\r\\nKeyName:\ \ ItemIndex\\r\\nValue:\ \ abc\\r\\nThis\ setting\ will\ be\ ignored\.$ ]] ||
    fail "the warning reads '${WARNINGS[0]}'"
  wait_visible
  # The bad value leaves its choice at the design value; the four good ones are back.
  expect_options 'All, except &Task Bar=1' 'Save as a &File=1' '&JPG - JPEG=1' 'sliders=4,1'
}

HOLDOPEN="$VPS_BUILD/tests/e2e/tools/holdopen.exe"
CARD_CLASS="TfmCheatSheet"
per_user_file() { echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Vantaro Print Screen/VantaroPrintScreen.INI"; }

click_card_button() {
  local l t r b
  read -r l t r b < <(probe -c "$CARD_CLASS" child-rect "$1" | tr -d '\r') || fail "no '$1' button on the card"
  xdotool mousemove --sync $(((l + r) / 2)) $(((t + b) / 2)) click 1
}

# An editor holds the Windows folder's file while the program starts: the program says so once,
# starts on the design values (the card is back), and keeps the change made then ("Do not show
# this card again") where the next start, the file released, finds it. The held file is never
# written.
held_settings_file_is_named_and_the_next_start_finds_the_changes() {
  settings_write '[Action]' 'ItemIndex=3'
  local windows_file original out holder text
  windows_file="$(settings_file)"
  original="$WINEPREFIX/../original.ini"
  cp "$windows_file" "$original"
  out="$WINEPREFIX/../holdopen.out"
  wine "$HOLDOPEN" "$(winepath -w "$windows_file")" 600 </dev/null >"$out" 2>&1 &
  holder=$!
  wait_until 30 "another program holds the settings file" grep -q '^held' "$out"

  say "start: VantaroPrintScreen.exe /FIRSTRUN, the settings file held"
  wine "$VPS_EXE" /FIRSTRUN </dev/null >>"$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.app.log" 2>&1 &
  APP_PID=$!
  probe -c TMessageForm wait exists 30000 >/dev/null || fail "no message about the held settings file"
  text="$(probe -c TMessageForm texts | tr '\n' ' ')"
  say "message: $text"
  [[ "$text" == *"VantaroPrintScreen.INI is in use by another program"* ]] || fail "the message reads '$text'"
  [[ "$text" == *"Vantaro Print Screen\VantaroPrintScreen.INI"* ]] || fail "the message does not say where changes go: '$text'"
  probe -c TMessageForm post 0x0111 1 0 >/dev/null || fail "cannot answer the message"
  probe wait exists 30000 >/dev/null || fail "the main window never appeared"
  wait_visible
  probe -c "$CARD_CLASS" wait visible 15000 >/dev/null || fail "the card did not come up on the design values"
  click_card_button "Do not show this card again"
  probe -c "$CARD_CLASS" wait hidden 15000 >/dev/null || fail "the card did not go away"
  settings_has '^Checked=0' "$(per_user_file)" || fail "the change is not in the per-user file"
  probe endsession >/dev/null || fail "cannot end the program"
  app_wait_exit

  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  cmp -s "$original" "$windows_file" || fail "the held settings file was changed"

  app_start /FIRSTRUN
  wait_visible
  ! probe -c TMessageForm wait exists 2000 >/dev/null || fail "a message came at the next start"
  ! probe -c "$CARD_CLASS" wait visible 3000 >/dev/null || fail "the card came back: the change was lost"
}

e2e_setup
run_case "no settings file: the design values and no message" no_settings_file_shows_the_design_values
run_case "a bad value warns once and the other four values load" bad_value_warns_once_and_the_others_load
run_case "a held settings file is named once and the next start finds the changes" \
  held_settings_file_is_named_and_the_next_start_finds_the_changes
e2e_finish
