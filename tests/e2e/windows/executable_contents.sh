#!/usr/bin/env bash
# sumflash.exe is one executable that imports system DLLs only and carries its resources:
# dialogs 100 and 102, icon group 128, bitmaps 131 and 132, the string table, the version
# and the manifest asking for common controls 6.0 and per-monitor (v2) awareness of the
# display's scale; the double-density picture beside each bitmap. The version's copyright
# names LICENSE's holder and its MIT terms, as the properties of the file show them.
# Usage: executable_contents.sh <sumflash.exe> <objdump> <wrestool>
set -euo pipefail
program=${1:?usage: $0 <sumflash.exe> <objdump> <wrestool>}
objdump=${2:?}
wrestool=${3:?}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v "$wrestool" >/dev/null || fail "no $wrestool; tools/install-deps.sh installs icoutils"

# The DLLs every Windows since 7 has in its system folder.
system_dlls="ADVAPI32.dll COMCTL32.dll GDI32.dll KERNEL32.dll msvcrt.dll USER32.dll WINMM.dll"
# and those of COM and the accessibility layer, which screen readers reach the windows through
system_dlls+=" OLEACC.dll ole32.dll OLEAUT32.dll"
# The save dialog, the known folders, and the multimedia class scheduler (Vista on).
system_dlls+=" COMDLG32.dll SHELL32.dll AVRT.dll"
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || fail "no imports read from $program"
for dll in $imports; do
    grep -qiw -- "$dll" <<<"$system_dlls" || fail "$program imports $dll, which is not a system DLL"
done

resources=$("$wrestool" -l "$program")
has() { grep -q -- "--type=$1 --name=$2 " <<<"$resources" || fail "no resource of type $1 named $2 in: $resources"; }
has 5 100   # dialog IDD_ABOUTBOX
has 5 102   # dialog IDD_SUMFLASH_DIALOG
has 14 128  # icon group IDR_MAINFRAME
has 2 131   # bitmap IDB_BACKGROUND
has 2 "'DENSE131'"  # its double-density version, a named resource
has 2 132   # bitmap IDB_FLASH_GROUND, the flash trainer's tile
has 2 "'DENSE132'"  # and its double-density version
has "'WAVE'" 3000 # the first speech clip, 零 said slowly
has "'WAVE'" 3221 # the last, 等于 said fast
has 6 7     # the string table block of IDS_ABOUTBOX (101) and the first labels (110, 111)
has 6 8     # the block of the other labels (112, 113)
has 16 1    # version
has 24 1    # manifest
manifest=$("$wrestool" -x --raw --type=24 --name=1 "$program")
grep -A6 'name="Microsoft.Windows.Common-Controls"' <<<"$manifest" | grep -q 'version="6.0.0.0"' ||
    fail "the manifest does not ask for version 6.0.0.0 of the common controls: $manifest"
grep -q '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' <<<"$manifest" ||
    fail "the manifest does not declare per-monitor v2 awareness: $manifest"
grep -q '<dpiAware[^>]*>true/pm</dpiAware>' <<<"$manifest" ||
    fail "the manifest gives Windows 8.1 no per-monitor awareness: $manifest"
# The version's strings in UTF-16, the ones in ASCII enough here: each name, then its value.
licence=$(dirname "$0")/../../../LICENSE
holder=$(sed -n 's/^Copyright (c) //p' "$licence")
[ -n "$holder" ] || fail "no \"Copyright (c) <year> <holder>\" line in $licence"
grep -qx 'MIT License' "$licence" || fail "$licence is not the MIT License"
copyright=$("$wrestool" -x --raw --type=16 --name=1 "$program" | strings -el | sed -n '/^LegalCopyright$/{n;p}')
[[ $copyright == "Copyright (c) $holder"* && $copyright == *"MIT License"* ]] ||
    fail "the version's LegalCopyright \"$copyright\" does not name \"Copyright (c) $holder\" and the MIT License"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
echo "resources: dialogs 100 and 102, icon group 128, bitmaps 131 and 132 and their double-density versions, the speech clips, strings, version ($copyright), manifest (per-monitor v2)"
