#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR disable=SC2119  # helpers take optional arguments
# The names Save as a File hands the system's Save dialog and takes back from it, through the
# real program: the title of the window in front (long, or of forbidden characters only), a
# remembered folder longer than a path can be, a name pasted past 260 characters, a name typed
# with trailing spaces, a settings file that cannot be written when the type chosen is kept, and
# a clipboard another program holds when the saved file is to go on it.
#
# Long names once crashed the resident copy inside the dialog, which copies the name into a
# buffer of MAX_PATH characters: a title of 250 or 300 characters with an access violation (and
# a crash report), one of 20,000 characters with no report at all (the copy ran past the top of
# the stack, and the system could not even report it); a stored folder of 1,000 characters
# crashed every BMP save.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# What the bystander's title repeats (vpsprobe set-title); proposals keep at most 100 characters
# of it.
TITLE_PATTERN="Long title 0123456789 "
TITLE_CHARACTERS_IN_NAME=100

# ---- helpers ------------------------------------------------------------------------------

HOLDCLIPBOARD="$VPS_BUILD/tests/e2e/tools/holdclipboard.exe"

crash_folder() { echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Vantaro Print Screen/Crashes"; }

# Enter in the Save dialog; it must close, and the program must still be there.
press_save() {
  press Return
  wait_save_dialog_closed
}

# Replaces the proposal in the Save dialog by TEXT, then presses Save.
type_and_save() {
  focus_save_dialog
  press ctrl+a
  say "type: '$1'"
  xdotool type --delay 20 "$1"
  press_save
}


expect_only_file() {
  local name="$1"
  [ -f "$SAVED/$name" ] || fail "no '$name' in the folder: $(ls -A "$SAVED")"
  [ "$(ls -A "$SAVED")" = "$name" ] || fail "besides '$name' in the folder: $(ls -A "$SAVED")"
  [ "$(head -c 2 "$SAVED/$name")" = BM ] || fail "'$name' is not a bitmap"
}

settings_failure_shown() { probe -c '#32770' texts 2>/dev/null | grep -q 'Unable to write to VantaroPrintScreen.INI'; }

expect_no_crash() {
  app_alive || fail "the program ended"
  [ ! -d "$(crash_folder)" ] || fail "crash reports: $(ls "$(crash_folder)")"
}

# ---- cases --------------------------------------------------------------------------------

# Save as a File with Foreground Window: notepad in front with a title of LENGTH characters of
# PATTERN, a wake-up, OK, and Enter on the proposal; the file is EXPECTED.
title_in_front_is_proposed() {
  local length="$1" pattern="$2" expected="$3"
  save_folder
  settings_write '[ScreenArea]' 'ItemIndex=2' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=0' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  app_start
  start_notepad
  x_focus "$(x_window 'Notepad$')"
  probe -c Notepad set-title "$length" "$pattern" || fail "cannot give notepad its title"
  second_start
  wait_visible
  focus_main
  press alt+k
  focus_save_dialog
  press_save
  wait_hidden
  expect_no_crash
  expect_only_file "$expected"
}

# The name a title of LENGTH characters of the pattern proposes: its first 100 characters, without
# the spaces the cut leaves at the end.
long_title_proposal() {
  local length="$1" title=""
  while [ "${#title}" -lt "$length" ]; do title+="$TITLE_PATTERN"; done
  title="${title:0:$length}"
  title="${title:0:$TITLE_CHARACTERS_IN_NAME}"
  echo "${title%"${title##*[! ]}"}.bmp"
}

# A remembered folder of 1,000 characters is ignored: the dialog opens where the system chooses,
# here the program's current folder, and the save goes there.
overlong_stored_folder_is_ignored() {
  save_folder
  local overlong
  overlong="C:\\$(printf 'd%.0s' $(seq 1 1000))\\"
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=0' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$overlong"
  app_start /FIRSTRUN
  local round
  for round in 1 2; do
    wait_visible
    focus_main
    press alt+k
    focus_save_dialog
    press_save
    wait_hidden
    expect_no_crash
    [ "$round" = 2 ] || second_start
  done
  { [ -f "$SAVED/Print Screen.bmp" ] && [ -f "$SAVED/Print Screen001.bmp" ]; } ||
    fail "the two saves are not in the current folder: $(ls -A "$SAVED")"
}

too_long_shown() { probe -c '#32770' texts 2>/dev/null | grep -q 'This name is too long'; }
too_long_gone() { ! too_long_shown; }

# NAME pasted into the Save dialog's file name box as a person pastes it, then Enter.
paste_and_enter() {
  focus_save_dialog
  printf '%s' "$1" | xclip -selection clipboard -i
  press ctrl+a
  press ctrl+v
  sleep 0.3
  press Return
}

# A name whose path passes 260 characters (the folder, 251 letters and ".bmp") once ended the
# program inside the system's dialog. Now a message says it is too long and the dialog stays
# open; the longest path there is (259 characters) then saves.
overlong_typed_name_is_refused() {
  save_folder
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=0' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  app_start /FIRSTRUN
  wait_visible
  focus_main
  press alt+k
  local overlong="${SAVED_W}$(printf 'a%.0s' $(seq 1 251)).bmp"
  say "pasting a name of ${#overlong} characters"
  paste_and_enter "$overlong"
  wait_until 20 "a message says the name is too long" too_long_shown
  screenshot message
  expect_no_crash
  press Return
  wait_until 10 "the message closes" too_long_gone
  local letters=$((259 - ${#SAVED_W} - 4))
  local longest
  longest="$(printf 'b%.0s' $(seq 1 "$letters")).bmp"
  paste_and_enter "${SAVED_W}${longest}"
  wait_save_dialog_closed
  wait_hidden
  expect_no_crash
  expect_only_file "$longest"
}

clipboard_warning_shown() {
  probe -c TMessageForm texts 2>/dev/null | grep -q 'but it could not be put on the clipboard'
}

# "After saving, put the file on the clipboard" while another program holds the clipboard open:
# the picture is saved, a warning says it is not on the clipboard, and the window hides once the
# warning is closed. The save once stayed open with an error, and the next OK wrote ...001.
held_clipboard_after_save_is_a_warning() {
  save_folder
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=0' \
    '[SavedFileOnClipboard]' 'Checked=1' '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  app_start /FIRSTRUN
  wait_visible
  local out="$WINEPREFIX/../holdclipboard.out"
  wine "$HOLDCLIPBOARD" 600 </dev/null >"$out" 2>&1 &
  wait_until 30 "another program holds the clipboard open" grep -q '^held' "$out"
  focus_main
  press alt+k
  focus_save_dialog
  press_save
  wait_until 20 "a warning says the file is not on the clipboard" clipboard_warning_shown
  screenshot warning
  expect_only_file "Print Screen.bmp"
  press Return
  wait_hidden
  expect_no_crash
}

# Windows drops trailing spaces from a name: "spaces.bmp   " is saved as spaces.bmp, not as
# "spaces.bmp   .bmp" with the dialog's extension glued on.
trailing_spaces_are_dropped() {
  save_folder
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=0' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  app_start /FIRSTRUN
  wait_visible
  focus_main
  press alt+k
  type_and_save "spaces.bmp   "
  wait_hidden
  expect_only_file "spaces.bmp"
}

# The type chosen is kept in the settings file after the picture is written. The file becomes
# one that cannot be written once the program has settled where its settings live (immutable,
# which stops root too): the failed write is reported, and the picture is there all the same.
unwritable_settings_lose_no_picture() {
  save_folder
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=0' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  local file
  file="$(settings_file)"
  app_start /FIRSTRUN
  wait_visible
  chattr +i "$file" || fail "chattr +i is not supported here"
  trap 'chattr -i "$file" 2>/dev/null' EXIT
  ! (printf x >>"$file") 2>/dev/null || fail "an immutable file still takes writes"
  focus_main
  press alt+k
  focus_save_dialog
  press_save
  wait_until 20 "a message says the settings could not be written" settings_failure_shown
  screenshot message
  expect_only_file "Print Screen.bmp"
  press Return
  wait_hidden
  chattr -i "$file"
}

e2e_setup 800x600x24
for length in 250 300 20000; do
  run_case "a window title of $length characters: the program lives, the save has a cut name" \
    title_in_front_is_proposed "$length" "$TITLE_PATTERN" "$(long_title_proposal "$length")"
done
run_case "a window title of forbidden characters only proposes Print Screen.bmp" \
  title_in_front_is_proposed 12 '<>:|?*' "Print Screen.bmp"
run_case "a remembered folder of 1,000 characters is ignored, twice" overlong_stored_folder_is_ignored
run_case "a name typed with trailing spaces is saved without them" trailing_spaces_are_dropped
run_case "a pasted name past 260 characters is refused in the dialog; 259 saves" overlong_typed_name_is_refused
run_case "a settings file that cannot be written: the picture is saved, the error shown" \
  unwritable_settings_lose_no_picture
run_case "a clipboard held by another program after a save: the file is there, a warning says so" \
  held_clipboard_after_save_is_a_warning
e2e_finish
