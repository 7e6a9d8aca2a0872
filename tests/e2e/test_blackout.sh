#!/usr/bin/env bash
# Black-out boxes through the real program: Ctrl+B opens the frozen screen, one box is dragged
# with the mouse and one made with the keys (a third is dragged and taken back with Ctrl+Z),
# Enter keeps them; then every action's output holds the boxes in solid black and the screen's
# own pixels everywhere else. Escape drops a round's boxes, and the next activation is clean.
#
# The screen shows a seeded plasma in saturated red and blue, so a box that is off by a pixel
# shows, and colour from beside a box that rings into a JPEG block inside it shows too.
# E2E_DOCS_SHOT=FILE keeps a picture of the first round just before Enter: the two boxes, the one
# made with the keys still framed (docs/images/blackout.png).
# shellcheck disable=SC2119  # helpers take optional arguments
source "$(dirname "$0")/lib.sh"
# shellcheck source=../../scripts/lib/printer.sh
source "$VPS_ROOT/scripts/lib/printer.sh"
# shellcheck source=../../scripts/lib/mail.sh
source "$VPS_ROOT/scripts/lib/mail.sh"

SCREEN_W=640
SCREEN_H=480
STANDIN_DIR="$VPS_BUILD/tests/wine/mapi"
# Boxes as left top right bottom, edges inclusive. A is dragged; its edges lie on the JPEG's
# 8-pixel grid but inside 16-pixel colour units that reach beyond it. B is made with the keys at
# an edge off the grid. C is dragged and taken back.
BOX_A=(40 40 199 119)
BOX_B=(300 200 419 279)
BOX_C=(460 40 599 139)

# ---- helpers ------------------------------------------------------------------------------

blackout_open() { probe -c TfmBlackOut wait visible 15000 >/dev/null; }

open_black_out() {
  focus_main
  press ctrl+b
  blackout_open || fail "Ctrl+B did not open the black-out window"
  sleep 0.3
}

drag_box() { drag "$1" "$2" "$3" "$4"; }

# Opens the black-out, drags A, finishes it with Space, drags C and takes it back with Ctrl+Z,
# makes B with the keys from the pointer's place, and keeps the boxes with Enter.
black_out_two_boxes() {
  open_black_out
  drag_box "${BOX_A[@]}"
  press space
  drag_box "${BOX_C[@]}"
  press ctrl+z
  say "pointer to ${BOX_B[0]},${BOX_B[1]}"
  xdotool mousemove "${BOX_B[0]}" "${BOX_B[1]}"
  sleep 0.3
  say "keys: ctrl+Right x$((BOX_B[2] - BOX_B[0])), ctrl+Down x$((BOX_B[3] - BOX_B[1]))"
  xdotool key --delay 5 --repeat $((BOX_B[2] - BOX_B[0])) ctrl+Right
  xdotool key --delay 5 --repeat $((BOX_B[3] - BOX_B[1])) ctrl+Down
  sleep 0.5
  if [ -n "${E2E_DOCS_SHOT:-}" ] && [ ! -e "$E2E_DOCS_SHOT" ]; then
    xdotool mousemove 560 420
    sleep 0.3
    import -window root -crop 480x300+20+20 +repage "$E2E_DOCS_SHOT" ||
      fail "cannot take the picture for the docs"
  fi
  press Return
  probe -c TfmBlackOut wait hidden 15000 >/dev/null 2>&1 || true
  wait_until 15 "the black-out window closes" bash -c "! xdotool search --onlyvisible --name '^Black Out\$' >/dev/null"
}

size_of() { "$IM_CONVERT" "$1" -format '%w %h' info:; }

# Number of pixels in which two pictures differ.
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }'; }

# The picture must be exactly REFERENCE, pixel for pixel.
expect_exactly() {
  local picture="$1" reference="$2" size differing
  size="$(size_of "$picture")" || fail "cannot read $picture"
  [ "$size" = "$SCREEN_W $SCREEN_H" ] || fail "the picture is ${size/ /x}, expected ${SCREEN_W}x${SCREEN_H}"
  differing="$(pixels_differing "$picture" "$reference")"
  say "pixels differing from $(basename "$reference"): $differing"
  [ "$differing" = 0 ] || {
    cp "$picture" "$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.got.${picture##*.}"
    fail "$differing pixels of $(basename "$picture") differ from $(basename "$reference")"
  }
}

# The largest channel value, 0..255, in the rectangle L T R B (inclusive) of a picture.
largest_level() {
  local picture="$1" l="$2" t="$3" r="$4" b="$5"
  "$IM_CONVERT" "$picture" -crop "$((r - l + 1))x$((b - t + 1))+$l+$t" +repage -depth 8 \
    -format '%[fx:int(maxima * 255 + 0.5)]' info:
}

# Every 8x8 block of the JPEG that lies wholly inside box L T R B decodes within 1 level of
# black; outside the boxes it is the screen's picture within what JPEG keeps.
expect_jpeg_blacked_out() {
  local file="$1" box l t r b level psnr
  for box in "${BOX_A[*]}" "${BOX_B[*]}"; do
    read -r l t r b <<<"$box"
    l=$(((l + 7) / 8 * 8)) t=$(((t + 7) / 8 * 8)) r=$(((r + 1) / 8 * 8 - 1)) b=$(((b + 1) / 8 * 8 - 1))
    level="$(largest_level "$file" "$l" "$t" "$r" "$b")" || fail "cannot read $file"
    say "JPEG blocks $l,$t..$r,$b: largest level $level"
    [ "$level" -le 1 ] || {
      cp "$file" "$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.got.jpg"
      fail "a block inside the box $box decodes up to level $level, not black within 1"
    }
  done
  psnr="$(compare -metric PSNR "$file" "$BLACKED" null: 2>&1 | awk '{ print $1 }')"
  say "PSNR against the blacked-out screen: $psnr dB"
  awk -v p="$psnr" 'BEGIN { exit !(p > 28) }' || fail "the JPEG is not the blacked-out screen (PSNR $psnr dB)"
}

# expect_dark_only_where_kept BOX LEVEL DARK WHERE: a box kept reads at most DARK there; the box
# taken back (BOX_C) shows the screen, well above it.
expect_dark_only_where_kept() {
  local box="$1" level="$2" dark="$3" where="$4"
  if [ "$box" = "${BOX_C[*]}" ]; then
    [ "$level" -gt 100 ] || fail "$where is dark where the box taken back was (largest level $level)"
  else
    [ "$level" -le "$dark" ] || fail "$where does not show the box $box dark (largest level $level)"
  fi
}

# The miniature in the main window: where the boxes kept are, it is dark; where the box taken
# back was, it is not. It is found on a screenshot as the pixels where red or blue outweighs
# green (the panel around it is grey, its power light green).
expect_miniature_shows_the_boxes() {
  local shot="$WINEPREFIX/../window.png" client="$WINEPREFIX/../client.png" mw mh mx my
  sleep 0.5
  import -window root "$shot" || fail "cannot take a screenshot"
  crop_client "$shot" "$client" || fail "cannot cut the main window's client area"
  read -r mw mh mx my < <("$IM_CONVERT" "$client" -fx '(max(r,b) - g > 0.25) ? 1 : 0' \
    -bordercolor black -border 1 -format '%@' info: | awk -F'[x+]' '{ print $1, $2, $3 - 1, $4 - 1 }')
  say "the miniature: ${mw}x${mh} at $mx,$my"
  local box l t r b cx cy level
  for box in "${BOX_A[*]}" "${BOX_B[*]}" "${BOX_C[*]}"; do
    read -r l t r b <<<"$box"
    cx=$((mx + (l + r) * mw / SCREEN_W / 2)) cy=$((my + (t + b) * mh / SCREEN_H / 2))
    level="$(largest_level "$client" $((cx - 2)) $((cy - 2)) $((cx + 2)) $((cy + 2)))"
    say "miniature at the middle of $box ($cx,$cy): largest level $level"
    expect_dark_only_where_kept "$box" "$level" 16 "the miniature"
  done
}


# The clipboard's bitmap (the DIB, as X offers it) and its PNG, each exactly REFERENCE.
expect_clipboard() {
  local reference="$1" bmp="$WINEPREFIX/../clipboard.bmp" png="$WINEPREFIX/../clipboard.png"
  wait_until 10 "the clipboard offers image/bmp" clipboard_offers image/bmp
  xclip -selection clipboard -t image/bmp -o >"$bmp" || fail "cannot read the clipboard"
  expect_exactly "$bmp" "$reference"
  wait_until 10 "the clipboard offers image/png" clipboard_offers image/png
  xclip -selection clipboard -t image/png -o >"$png" || fail "cannot read the clipboard's PNG"
  expect_exactly "$png" "$reference"
}



# ---- cases --------------------------------------------------------------------------------

# The clipboard's DIB and PNG hold the boxes; so does the miniature before OK.
clipboard_dib_and_png() {
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=3'
  clear_clipboard
  app_start /FIRSTRUN
  wait_visible
  black_out_two_boxes
  expect_miniature_shows_the_boxes
  press_ok
  wait_hidden
  expect_clipboard "$BLACKED"
}

# Saved as BMP (the default proposal) and as PNG (a name typed with .png): both exact. The next
# activation, with no black-out, saves the screen as it is: the boxes went with their snapshot.
bmp_and_png_files_then_a_clean_activation() {
  save_folder
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=0' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  app_start /FIRSTRUN
  wait_visible
  black_out_two_boxes
  press_ok
  answer_save_dialog
  wait_hidden
  [ -f "$SAVED/Print Screen.bmp" ] || fail "no 'Print Screen.bmp' in the folder: $(ls "$SAVED")"
  expect_exactly "$SAVED/Print Screen.bmp" "$BLACKED"

  second_start
  wait_visible
  black_out_two_boxes
  press_ok
  answer_save_dialog shot.png
  wait_hidden
  [ -f "$SAVED/shot.png" ] || fail "no 'shot.png' in the folder: $(ls "$SAVED")"
  expect_exactly "$SAVED/shot.png" "$BLACKED"

  second_start
  wait_visible
  press_ok
  answer_save_dialog
  wait_hidden
  [ -f "$SAVED/Print Screen.png" ] || fail "no 'Print Screen.png' in the folder: $(ls "$SAVED")"
  expect_exactly "$SAVED/Print Screen.png" "$SCREEN_PICTURE"
}

# The lowest quality of the slider rings the most.
jpeg_file() {
  save_folder
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=2' '[FileFormat]' 'ItemIndex=1' \
    '[JPEGQuality]' 'Position=0' '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  app_start /FIRSTRUN
  wait_visible
  black_out_two_boxes
  press_ok
  answer_save_dialog
  wait_hidden
  [ -f "$SAVED/Print Screen.jpg" ] || fail "no 'Print Screen.jpg' in the folder: $(ls "$SAVED")"
  say "saved: $(identify -format '%m %w %h %Q %[jpeg:sampling-factor]' "$SAVED/Print Screen.jpg")"
  expect_jpeg_blacked_out "$SAVED/Print Screen.jpg"
}

mailed_attachment() {
  save_folder
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=4' '[EmailJPEGQuality]' 'Position=0' \
    '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  vps_mail_announce 1
  vps_mail_client_install "$STANDIN_DIR/MAPI32.DLL" "$VPS_EXE" ||
    fail "cannot install the stand-in MAPI32.DLL (is it built?)"
  local mail_log="$WINEPREFIX/../mapi.log"
  export VPS_STANDIN_MAPI_LOG WINEDLLOVERRIDES
  VPS_STANDIN_MAPI_LOG="$(winepath -w "$mail_log")"
  WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}mapi32=n"
  app_start /FIRSTRUN
  wait_visible
  black_out_two_boxes
  press_ok
  answer_save_dialog
  wait_hidden
  wait_until 10 "the mail client is handed a message" grep -q '^MAPILogoff' "$mail_log"
  local file="$SAVED/Print Screen.jpg"
  grep -qF " path=\"$(winepath -w "$file")\" name=\"Print Screen.jpg\"" "$mail_log" ||
    fail "the attachment is not the saved file: $(cat "$mail_log")"
  expect_jpeg_blacked_out "$file"
}

# The page at 300 dpi: the picture is the screen at 3.125 printer pixels per screen pixel. Each
# box is dark all over (a rim of 3 printer pixels left for the raster's blend), and the place of
# the box taken back is not.
printed_page() {
  vps_printer_prefix_fonts
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=0'
  app_start /FIRSTRUN
  wait_visible
  black_out_two_boxes
  local before
  before="$(lpstat -W completed -o "$VPS_PRINTER" 2>/dev/null | wc -l)"
  press_ok
  wait_until 90 "the job reaches the PDF printer" \
    bash -c "[ \"\$(lpstat -W completed -o '$VPS_PRINTER' 2>/dev/null | wc -l)\" -gt $before ]"
  wait_hidden
  local pdf png
  # shellcheck disable=SC2012  # cups-pdf's names hold no line break
  pdf="$(ls -t "$PDF_DIR"/*.pdf 2>/dev/null | head -n 1)"
  [ -n "$pdf" ] || fail "no PDF in $PDF_DIR"
  png="$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.page.png"
  mv "$pdf" "$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.pdf"
  pdftoppm -png -r 300 -singlefile "$E2E_ARTIFACTS/$E2E_FILE.$E2E_CASE.pdf" "${png%.png}" || fail "pdftoppm failed"
  # Where the picture lies: the pixels that are not white between the title and the footer.
  local width height pw ph px py
  read -r width height < <(size_of "$png")
  read -r pw ph px py < <("$IM_CONVERT" "$png" -crop "${width}x$((height - 160))+0+70" +repage -fuzz 15% \
    -bordercolor white -border 1 -format '%@' info: | awk -F'[x+]' '{ print $1, $2, $3 - 1, $4 - 1 + 70 }')
  say "picture on the page: ${pw}x${ph} at $px,$py"
  local box l t r b level
  for box in "${BOX_A[*]}" "${BOX_B[*]}" "${BOX_C[*]}"; do
    read -r l t r b <<<"$box"
    read -r l t r b < <(awk -v l="$l" -v t="$t" -v r="$r" -v b="$b" -v px="$px" -v py="$py" \
      -v sx="$(awk -v w="$pw" -v s="$SCREEN_W" 'BEGIN { print w / s }')" \
      -v sy="$(awk -v h="$ph" -v s="$SCREEN_H" 'BEGIN { print h / s }')" \
      'BEGIN { printf "%d %d %d %d\n", px + l * sx + 3, py + t * sy + 3, px + (r + 1) * sx - 4, py + (b + 1) * sy - 4 }')
    level="$(largest_level "$png" "$l" "$t" "$r" "$b")" || fail "cannot read the page"
    say "printed box $box at $l,$t..$r,$b: largest level $level"
    expect_dark_only_where_kept "$box" "$level" 40 "the printed page"
  done
}

# Pin to Screen over the whole screen: the pin, at the place and size it was taken, shows the
# screen with the boxes (its frame lies off the screen); Ctrl+S in it saves a JPEG whose blocks
# inside the boxes are black within 1 level, as the Save action's are.
pin_shows_and_saves_the_boxes() {
  save_folder
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=5' '[FileFormat]' 'ItemIndex=1' \
    '[JPEGQuality]' 'Position=0' '[TfmKestrelPrintScreen]' "SaveDialog_InitialDir=$SAVED_W"
  app_start /FIRSTRUN
  wait_visible
  black_out_two_boxes
  press_ok
  wait_hidden
  wait_until 10 "the pin shows" bash -c "xdotool search --onlyvisible --name '^Pinned capture\$' >/dev/null"
  local shot="$WINEPREFIX/../pinned.png" deadline=$((SECONDS + 10))
  # Without a window manager Wine may take a moment to unmap the main window.
  while :; do
    import -window root "$shot" || fail "cannot take a screenshot"
    [ "$(pixels_differing "$shot" "$BLACKED")" = 0 ] && break
    [ "$SECONDS" -lt "$deadline" ] || expect_exactly "$shot" "$BLACKED"
    sleep 0.3
  done
  say "the pin shows the blacked-out screen exactly"
  x_focus "$(xdotool search --onlyvisible --name '^Pinned capture$' | tail -n 1)"
  press ctrl+s
  answer_save_dialog
  # Nothing hides after a pin's save: the file is there once its temporary name is gone.
  wait_until 10 "the pin's JPEG is written" bash -c "[ \"\$(ls '$SAVED')\" = 'Print Screen.jpg' ]"
  say "saved: $(identify -format '%m %w %h %Q %[jpeg:sampling-factor]' "$SAVED/Print Screen.jpg")"
  expect_jpeg_blacked_out "$SAVED/Print Screen.jpg"
}

# Escape drops the round's boxes: the capture is the screen as it was.
escape_drops_the_round() {
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=3'
  clear_clipboard
  app_start /FIRSTRUN
  wait_visible
  open_black_out
  drag_box "${BOX_A[@]}"
  drag_box "${BOX_C[@]}"
  press Escape
  wait_until 15 "the black-out window closes" bash -c "! xdotool search --onlyvisible --name '^Black Out\$' >/dev/null"
  press_ok
  wait_hidden
  expect_clipboard "$SCREEN_PICTURE"
}

# A user who switches to the main window with Alt+Tab in the middle of a round and presses OK
# there: the round holds the window, so nothing is copied without the boxes and the round goes
# on. Alt+Tab needs a window manager, which only this case runs.
ok_in_the_main_window_waits_for_the_round() {
  vps_wm_start || fail "no window manager"
  # The cases after this one, and this one's second run, find the display as it was.
  trap 'kill "$VPS_WM_PID" 2>/dev/null; wait "$VPS_WM_PID" 2>/dev/null' EXIT
  trap 'exit 1' TERM
  settings_write '[ScreenArea]' 'ItemIndex=0' '[Action]' 'ItemIndex=3'
  clear_clipboard
  app_start /FIRSTRUN
  wait_visible
  open_black_out
  drag_box "${BOX_A[@]}"
  drag_box "${BOX_B[@]}"
  press alt+Tab
  sleep 1
  say "X focus on $(xdotool getwindowfocus); the main window is $(x_window "^$MAIN_TITLE\$")"
  press alt+k
  sleep 1
  clipboard_has_bitmap && fail "OK acted in the middle of the round: something was copied"
  is_visible || fail "the main window hid in the middle of the round"
  blackout_open || fail "the round ended when OK was pressed in the main window"
  x_focus "$(x_window '^Black Out$')"
  press Return
  wait_until 15 "the black-out window closes" bash -c "! xdotool search --onlyvisible --name '^Black Out\$' >/dev/null"
  press_ok
  wait_hidden
  expect_clipboard "$BLACKED"
}

vps_printer_start || { echo "not ok - e2e/$E2E_FILE: setup: no PDF printer"; exit 1; }
# The printer's jobs and PDF folder are shared with every test that prints (see test_printing.sh).
exec {PRINTER_LOCK}>"${TMPDIR:-/tmp}/vps-pdf-printer.lock"
flock "$PRINTER_LOCK"
vps_on_exit() { vps_printer_stop; }
PDF_DIR="$(vps_printer_pdf_dir)"

e2e_setup "${SCREEN_W}x${SCREEN_H}x24"
show_plasma_screen blackout
# The screen as X shows it with the two boxes black.
BLACKED="$PICTURE_DIR/blacked.png"
"$IM_CONVERT" "$SCREEN_PICTURE" +antialias -fill black -stroke none \
  -draw "rectangle ${BOX_A[0]},${BOX_A[1]} ${BOX_A[2]},${BOX_A[3]}" \
  -draw "rectangle ${BOX_B[0]},${BOX_B[1]} ${BOX_B[2]},${BOX_B[3]}" "$BLACKED"

run_case "Copy to Clipboard: the DIB and the PNG hold both boxes exactly, the rest the screen; the miniature shows them" clipboard_dib_and_png
run_case "Save as BMP and as PNG: both boxes exactly black, the rest the screen; the next activation is clean" bmp_and_png_files_then_a_clean_activation
run_case "Save as JPEG at the lowest quality: every block inside a box black within 1 level" jpeg_file
run_case "Email: the attachment's blocks inside the boxes are black within 1 level" mailed_attachment
run_case "Print: the boxes are dark on the page, the box taken back is not" printed_page
run_case "Pin to Screen: the pin shows the boxes, and a JPEG saved from it keeps its inner blocks black" pin_shows_and_saves_the_boxes
run_case "Escape drops the round's boxes" escape_drops_the_round
run_case "OK pressed in the main window in the middle of a round does nothing; the boxes are kept" ok_in_the_main_window_waits_for_the_round
e2e_finish
