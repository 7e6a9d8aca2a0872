#!/usr/bin/env bash
# The DLLs the built programs import. Windows looks for an imported DLL in the program's own
# folder first, unless it is one of the DLLs it always takes from the system folder (its
# "KnownDLLs") or, for comctl32, the version the manifest names; a program unpacked into
# Downloads would load any other one planted there before it runs a line of its own. So the
# programs import from that set only, and load the rest themselves from the system folder.
# Prints "ok - ..." / "not ok - ..." per built program.
set -uo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
PASSED=0
FAILED=0

# Lower case, as the loader compares the names without case.
ALWAYS_FROM_THE_SYSTEM=(kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll comdlg32.dll
  ole32.dll oleaut32.dll msvcrt.dll shlwapi.dll imm32.dll psapi.dll ws2_32.dll comctl32.dll)

imported_dlls() {
  x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { print tolower($3) }' | sort -u
}

checked=0
for tree in win64 win32; do
  exe="$ROOT/build/$tree/VantaroPrintScreen.exe"
  [ -f "$exe" ] || continue
  checked=$((checked + 1))
  outside=""
  dlls="$(imported_dlls "$exe")"
  if [ -z "$dlls" ]; then
    outside="(no imports read: objdump failed?)"
  fi
  for dll in $dlls; do
    [[ " ${ALWAYS_FROM_THE_SYSTEM[*]} " == *" $dll "* ]] || outside+=" $dll"
  done
  if [ -z "$outside" ]; then
    PASSED=$((PASSED + 1))
    echo "ok - scripts/imports: build/$tree/VantaroPrintScreen.exe imports only DLLs Windows takes from its own folder"
  else
    FAILED=$((FAILED + 1))
    echo "not ok - scripts/imports: build/$tree/VantaroPrintScreen.exe imports DLLs that a file beside it would replace:$outside"
  fi
done
if [ "$checked" -eq 0 ]; then
  FAILED=$((FAILED + 1))
  echo "not ok - scripts/imports: no program built in build/win64 or build/win32 (run scripts/build)"
fi
echo "scripts/imports: $PASSED ok, $FAILED not ok"
[ "$FAILED" -eq 0 ]
