#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR disable=SC2119  # helpers take optional arguments
# The release: scripts/package makes both zips; each holds just what a Windows user needs; the
# packaged 32-bit and 64-bit programs run from a fresh folder and save a capture; Start with
# Windows writes, shows and removes the per-user Run value; /UNINSTALL leaves nothing behind.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

VERSION="$(head -n 1 "$VPS_ROOT/VERSION")"

# Incremental: quick when the Release trees are built already.
if ! "$VPS_ROOT/scripts/package" >"$VPS_ROOT/build/package.log" 2>&1; then
  echo "not ok - e2e/$E2E_FILE: scripts/package failed"
  sed 's/^/    | /' "$VPS_ROOT/build/package.log" | tail -n 30
  exit 1
fi

zip_of() { echo "$VPS_ROOT/dist/VantaroPrintScreen-$VERSION-$1.zip"; }

# ---- helpers ------------------------------------------------------------------------------

# Unpacks a zip into a new folder of this case and points VPS_EXE at the program in it.
unpack() {
  local folder="$WINEPREFIX/../fresh $1"
  mkdir -p "$folder"
  unzip -q "$(zip_of "$1")" -d "$folder" || fail "cannot unpack $(zip_of "$1")"
  VPS_EXE="$folder/VantaroPrintScreen.exe"
}

run_value_absent() { ! wine reg query "$RUN_KEY" /v "$RUN_VALUE" >/dev/null 2>&1; }

# The program's own path, as Windows writes it into the Run value.
quoted_exe() { printf '"%s"' "$(winepath -w "$VPS_EXE" | tr -d '\r')"; }


# The removal's process has ended, or shows what it could not remove.
ended_or_reporting() {
  ! kill -0 "$1" 2>/dev/null || probe -c TMessageForm texts 2>/dev/null | grep -q 'could not be removed'
}

# ---- cases --------------------------------------------------------------------------------

zip_holds_what_a_user_needs() {
  local target="$1" machine listing
  listing="$(unzip -Z1 "$(zip_of "$target")" | LC_ALL=C sort | tr '\n' ' ')"
  say "zip: $listing"
  [ "$listing" = "LICENSE.txt LICENSES/gcc-runtime.txt LICENSES/libdeflate.txt LICENSES/libjpeg-turbo.txt LICENSES/mingw-w64-runtime.txt README.txt VANTAROPRINTSCREEN.HLP VantaroPrintScreen.exe " ] ||
    fail "unexpected contents: $listing"
  unpack "$target"
  local folder
  folder="$(dirname "$VPS_EXE")"
  machine="$(objdump -f "$VPS_EXE" | sed -n 's/.*file format //p')"
  case "$target" in
    win32) [ "$machine" = pei-i386 ] || fail "the 32-bit zip holds a $machine program" ;;
    win64) [ "$machine" = pei-x86-64 ] || fail "the 64-bit zip holds a $machine program" ;;
  esac
  # The version resource carries the VERSION file's version, which the About box shows.
  # grep reads to the end (no -q), so `strings` is never cut off and failed by pipefail.
  strings -a -e l "$VPS_EXE" | grep -x "$VERSION.0" >/dev/null || fail "the version resource lacks $VERSION.0"
  cmp -s "$folder/VANTAROPRINTSCREEN.HLP" "$VPS_ROOT/res/VANTAROPRINTSCREEN.HLP" || fail "the help file differs"
  # Notepad on older Windows shows a file with bare line feeds as one line.
  ! grep -q $'[^\r]$' "$folder/README.txt" || fail "README.txt has lines without CR LF"
  grep -q "Vantaro Print Screen $VERSION" "$folder/README.txt" || fail "README.txt does not name version $VERSION"
  grep -q '/UNINSTALL' "$folder/README.txt" || fail "README.txt does not tell of /UNINSTALL"
  grep -q 'Independent JPEG Group' "$folder/LICENSES/libjpeg-turbo.txt" || fail "libjpeg-turbo's licence lacks the IJG text"
  grep -q 'Eric Biggers' "$folder/LICENSES/libdeflate.txt" || fail "libdeflate's licence text is missing"
  grep -q 'Copyright (c) 2026 Vantaro Software' "$folder/LICENSE.txt" || fail "LICENSE.txt is not the program's licence"
  ! grep -q $'[^\r]$' "$folder/LICENSE.txt" || fail "LICENSE.txt has lines without CR LF"
  # The manifest carries the same version as the resource.
  strings -a "$VPS_EXE" | grep "name=\"Vantaro.PrintScreen\" version=\"$VERSION.0\"" >/dev/null ||
    fail "the manifest does not carry version $VERSION.0"
  ! strings -a "$VPS_EXE" | grep -F -e "$VPS_ROOT" -e /work/ >/dev/null || fail "the program names a folder of the build machine"
}

sums_match_the_zips() {
  local sums="$VPS_ROOT/dist/SHA256SUMS"
  [ -f "$sums" ] || fail "no dist/SHA256SUMS"
  [ "$(wc -l <"$sums")" = 2 ] || fail "SHA256SUMS does not name the two zips: $(cat "$sums")"
  (cd "$VPS_ROOT/dist" && sha256sum --quiet -c SHA256SUMS) || fail "a zip does not match SHA256SUMS"
  unpack win64
  grep -q 'certutil -hashfile' "$(dirname "$VPS_EXE")/README.txt" || fail "README.txt does not tell how to check the download"
}

packaged_program_saves_a_bmp() {
  local target="$1"
  unpack "$target"
  local saved="$WINEPREFIX/../saved"
  mkdir -p "$saved"
  cd "$saved" || fail "cannot enter $saved"
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=0' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$(winepath -w "$saved" | tr -d '\r')\\"
  app_start
  probe idle 20000 || fail "the program never became idle"
  # The wake-up a desktop shortcut gives, like the key.
  second_start
  wait_visible
  focus_main
  press alt+k
  focus_save_dialog
  press Return
  wait_hidden
  local file="$saved/Print Screen.bmp"
  [ -f "$file" ] || fail "no 'Print Screen.bmp' in the folder: $(ls "$saved")"
  [ "$(head -c 2 "$file")" = BM ] || fail "the file is no bitmap"
  [ "$(od -An -tu2 -j28 -N2 "$file" | tr -d ' ')" = 24 ] || fail "the bitmap is not 24-bit"
}

start_with_windows_on_then_off() {
  unpack win64
  start_shown
  tick_start_with_windows "$(quoted_exe)"

  open_general_options
  [ "$(start_box_state)" = 1 ] || fail "the box does not show the Run value"
  click_start_box
  # Cancel stores nothing.
  close_general_options Escape
  [ "$(run_value)" = "$(quoted_exe)" ] || fail "Cancel changed the Run value"

  open_general_options
  click_start_box
  close_general_options Return
  run_value_absent || fail "the Run value is still there: $(run_value)"
}

# The program was moved since the value was written: the dialog asks to point it here.
moved_program_asked_to_update() {
  local answer="$1" old='"C:\Old Place\VantaroPrintScreen.exe"'
  unpack win64
  wine reg add "$RUN_KEY" /v "$RUN_VALUE" /d "$old" /f >/dev/null 2>&1 || fail "cannot set the Run value"
  start_shown
  focus_main
  press alt+o
  press g
  wait_until 15 "the question 'Start with Windows' appears" bash -c "xdotool search --onlyvisible --name '^Start with Windows\$' >/dev/null"
  x_focus "$(x_window '^Start with Windows$')"
  press "$answer"
  wait_until 15 "General Options opens" bash -c "xdotool search --onlyvisible --name '^General Options\$' >/dev/null"
  [ "$(start_box_state)" = 1 ] || fail "the box is not checked while a Run value starts the program"
  close_general_options Return
  local expected="$old"
  [ "$answer" = y ] && expected="$(quoted_exe)"
  [ "$(run_value)" = "$expected" ] || fail "the Run value is '$(run_value)', expected '$expected'"
}

uninstall_answered() {
  local answer="$1"
  unpack win64
  local user roaming local_data windows_ini
  user="$(whoami)"
  roaming="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Vantaro Print Screen"
  local_data="$WINEPREFIX/drive_c/users/$user/AppData/Local/Vantaro Print Screen"
  windows_ini="$(settings_file)"
  # Everything the program may leave: a per-user settings file from an unelevated run, crash
  # reports, the start at sign-in, and the Windows directory's file.
  mkdir -p "$roaming" "$local_data/Crashes"
  printf '[ShowCheatSheet1]\r\nChecked=0\r\n' >"$roaming/VantaroPrintScreen.INI"
  : >"$local_data/Crashes/crash-20261210-120000-000-42.txt"
  wine reg add "$RUN_KEY" /v "$RUN_VALUE" /d "$(quoted_exe)" /f >/dev/null 2>&1 || fail "cannot set the Run value"
  settings_write
  app_start
  probe idle 20000 || fail "the program never became idle"

  say "start: VantaroPrintScreen.exe /UNINSTALL"
  wine "$VPS_EXE" /UNINSTALL </dev/null >>"$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.app.log" 2>&1 &
  local remover=$!
  wait_until 20 "the question appears" bash -c "xdotool search --onlyvisible --name '^Vantaro Print Screen\$' >/dev/null"
  x_focus "$(x_window '^Vantaro Print Screen$')"
  press "$answer"
  wait_until 30 "/UNINSTALL ends" bash -c "! kill -0 $remover 2>/dev/null"
  local rc=0
  wait "$remover" || rc=$?
  [ "$rc" = 0 ] || fail "/UNINSTALL ended with exit code $rc"

  if [ "$answer" = y ]; then
    app_wait_exit 20
    run_value_absent || fail "the Run value is still there"
    [ ! -e "$roaming" ] || fail "the per-user settings folder is still there"
    [ ! -e "$local_data" ] || fail "the crash reports' folder is still there"
    [ ! -e "$windows_ini" ] || fail "the Windows directory's settings file is still there"
  else
    expect "the resident copy still runs after No" app_alive
    [ -n "$(run_value)" ] || fail "No removed the Run value"
    [ -f "$roaming/VantaroPrintScreen.INI" ] || fail "No removed the per-user settings"
    [ -f "$local_data/Crashes/crash-20261210-120000-000-42.txt" ] || fail "No removed the crash reports"
    [ -f "$windows_ini" ] || fail "No removed the Windows directory's settings file"
  fi
}

# Any user can make a link in their own folders. One in each of the program's folders, each to a
# folder of the user's holding a file: /UNINSTALL removes the links, or where the system would
# remove what a link leads to instead of the link itself (Wine, with a Unix symbolic link), leaves
# the link and names it; what the links lead to stays either way, and the rest goes.
uninstall_keeps_what_links_lead_to() {
  unpack win64
  local user i
  user="$(whoami)"
  # The user's folders in a prefix lead to the Unix home: the linked folders stay in the prefix.
  local kept="$WINEPREFIX/drive_c/Kept"
  local folders=("$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Vantaro Print Screen"
    "$WINEPREFIX/drive_c/users/$user/AppData/Local/Vantaro Print Screen")
  mkdir -p "${folders[0]}" "${folders[1]}/Crashes"
  printf '[ShowCheatSheet1]\r\nChecked=0\r\n' >"${folders[0]}/VantaroPrintScreen.INI"
  : >"${folders[1]}/Crashes/crash-20261210-120000-000-42.txt"
  for i in 0 1; do
    mkdir -p "$kept $i"
    echo "the user's own" >"$kept $i/file.txt"
    ln -s "$kept $i" "${folders[$i]}/Link $i"
  done

  say "start: VantaroPrintScreen.exe /UNINSTALL"
  wine "$VPS_EXE" /UNINSTALL </dev/null >>"$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.app.log" 2>&1 &
  local remover=$!
  wait_until 20 "the question appears" bash -c "xdotool search --onlyvisible --name '^Vantaro Print Screen\$' >/dev/null"
  x_focus "$(x_window '^Vantaro Print Screen$')"
  press y
  wait_until 30 "/UNINSTALL ends or reports" ended_or_reporting "$remover"
  local message="" rc=0
  if kill -0 "$remover" 2>/dev/null; then
    message="$(probe -c TMessageForm texts)"
    say "message: $message"
    x_focus "$(x_window '^Vantaro Print Screen$')"
    press Return
    wait_until 20 "/UNINSTALL ends" bash -c "! kill -0 $remover 2>/dev/null"
  fi
  wait "$remover" || rc=$?

  for i in 0 1; do
    [ -f "$kept $i/file.txt" ] || fail "the file that 'Link $i' leads to was deleted"
    if [ -L "${folders[$i]}/Link $i" ]; then
      grep -qF "Vantaro Print Screen\\Link $i: a link to another place" <<<"$message" ||
        fail "'Link $i' is still there and the message does not name it: $message"
    fi
  done
  if [ -n "$message" ]; then
    [ "$rc" = 1 ] || fail "/UNINSTALL reported a failure but ended with exit code $rc"
  else
    [ "$rc" = 0 ] || fail "/UNINSTALL ended with exit code $rc"
  fi
  [ ! -e "${folders[0]}/VantaroPrintScreen.INI" ] || fail "the per-user settings file is still there"
  [ ! -e "${folders[1]}/Crashes" ] || fail "the crash reports' folder is still there"
}

e2e_setup
run_case "the 64-bit zip holds the program, its help, README.txt and the licences" zip_holds_what_a_user_needs win64
run_case "the 32-bit zip holds the program, its help, README.txt and the licences" zip_holds_what_a_user_needs win32
run_case "SHA256SUMS beside the zips holds the digest of each" sums_match_the_zips
run_case "the packaged 64-bit program, from a fresh folder: wakes and saves a BMP" packaged_program_saves_a_bmp win64
if why="$(vps_wine32_usable)"; then
  run_case "the packaged 32-bit program, from a fresh folder: wakes and saves a BMP" packaged_program_saves_a_bmp win32
else
  # Said loudly, and counted neither as passed nor as failed.
  echo "SKIPPED - e2e/$E2E_FILE: the packaged 32-bit program, from a fresh folder ($why)"
fi
run_case "Start with Windows: on writes the quoted path, Cancel keeps it, off removes it" start_with_windows_on_then_off
run_case "Start with Windows after a move: Yes points the value here" moved_program_asked_to_update y
run_case "Start with Windows after a move: No keeps the old value" moved_program_asked_to_update n
run_case "/UNINSTALL, Yes: the resident copy ends and nothing of the program is left" uninstall_answered y
run_case "/UNINSTALL, No: everything stays" uninstall_answered n
run_case "/UNINSTALL, Yes, with a link in each of its folders: what the links lead to stays" uninstall_keeps_what_links_lead_to
e2e_finish
