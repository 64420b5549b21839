#!/usr/bin/env bash
# End-to-end check of the Standalone app in a real window under a light window manager: it opens
# with the editor at its size, a click anywhere in the editor makes the keyboard shortcuts work,
# and B bypasses (the editor dims) and un-bypasses, I opens the advanced panel, and Ctrl with "="
# and "-" zooms the editor while the window follows. Then, by mouse alone: SHORTCUTS in the links
# panel turns the shortcuts off (B no longer bypasses), "+" and the TUNING tab reach the tuning panel.
#
#   tests/e2e/standalone.sh <path of the Standalone binary> <folder for the screenshots>
#
# Runs itself on a private virtual display. Needs Xvfb, openbox, xdotool and ImageMagick.
set -euo pipefail

app="$1"
shots="$2"

if [ -z "${TOLVAR_E2E_DISPLAY_READY:-}" ]; then
  export TOLVAR_E2E_DISPLAY_READY=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" bash "$0" "$@"
fi

mkdir -p "$shots"
work="$(mktemp -d)"
export HOME="$work/home" TOLVAR_PRESETS_ROOT="$work/presets"
mkdir -p "$HOME"

pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
"$app" >/dev/null 2>&1 & pids+=($!)

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Tolvar$' | head -n 1)" || fail "no Tolvar window appeared"
sleep 1

# The editor fills the bottom of the window's client area, centred (the app adds its own title bar
# and a notice above it).
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window ${WIDTH}x${HEIGHT} at ${X},${Y}"
[ "$WIDTH" -ge 896 ] && [ "$HEIGHT" -ge 528 ] || fail "window ${WIDTH}x${HEIGHT} is smaller than the editor"
editorX=$(( X + (WIDTH - 896) / 2 ))
editorY=$(( Y + HEIGHT - 528 ))

# Mean brightness (0..1) of a rectangle of the editor: x y w h in editor pixels.
brightness() {
  import -window root -crop "${3}x${4}+$(( editorX + $1 ))+$(( editorY + $2 ))" +repage "$work/crop.png"
  identify -format "%[fx:mean]" "$work/crop.png"
}
shot() { import -window root -crop "896x528+${editorX}+${editorY}" +repage "$shots/$1.png"; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
clickEditor() { xdotool mousemove $(( editorX + $1 )) $(( editorY + $2 )) click 1; sleep 0.3; }
# Waits up to 3 s for a rectangle's brightness to differ from the one given: changesFrom value x y w h.
changesFrom() {
  local was="$1"; shift
  for _ in $(seq 15); do
    [ "$(brightness "$@")" != "$was" ] && return 0
    sleep 0.2
  done
  return 1
}

shot standalone
surface=$(brightness 0 100 896 400)
echo "editor surface brightness: $surface"

# A click on the background, then B: the wet path is bypassed and the editor dims.
clickEditor 300 480
xdotool key b
sleep 0.6
dimmed=$(brightness 0 100 896 400)
shot standalone-bypassed
echo "after B: $dimmed"
below "$dimmed" "$(awk -v s="$surface" 'BEGIN { print s * 0.6 }')" || fail "B after a click did not bypass"

xdotool key b
sleep 0.6
restored=$(brightness 0 100 896 400)
echo "after B again: $restored"
below "$(awk -v s="$surface" 'BEGIN { print s * 0.9 }')" "$restored" || fail "the second B did not un-bypass"

# A click on the previous-preset button, which never takes the focus itself, still leaves the
# shortcuts working: I opens the advanced panel over the right of the editor.
panelBefore=$(brightness 660 90 220 240)
clickEditor 189 32
xdotool key i
sleep 0.6
panelAfter=$(brightness 660 90 220 240)
shot standalone-advanced
echo "advanced panel area: $panelBefore -> $panelAfter"
[ "$panelBefore" != "$panelAfter" ] || fail "I did not open the advanced panel"

# Ctrl and "=" twice: 150 %, and the window grows to hold the editor; Ctrl and "-" steps back.
windowSize() { eval "$(xdotool getwindowgeometry --shell "$window")"; echo "${WIDTH}x${HEIGHT}"; }
before="$(windowSize)"
xdotool key ctrl+equal
sleep 0.5
xdotool key ctrl+equal
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "after Ctrl+= twice: ${WIDTH}x${HEIGHT} (was $before)"
[ "$WIDTH" -ge 1344 ] && [ "$HEIGHT" -ge 792 ] || fail "the window did not follow the zoom to 150 %"
import -window root -crop "1344x792+$(( X + (WIDTH - 1344) / 2 ))+$(( Y + HEIGHT - 792 ))" +repage "$shots/standalone-zoom-150.png"

xdotool key ctrl+minus
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "after Ctrl+-: ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -ge 1120 ] && [ "$WIDTH" -lt 1344 ] || fail "Ctrl+- did not step the window back to 125 %"

# Back to 100 %, where the editor's own coordinates are the screen's.
xdotool key ctrl+0
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "after Ctrl+0: ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -lt 1120 ] || fail "Ctrl+0 did not bring the window back to 100 %"
editorX=$(( X + (WIDTH - 896) / 2 ))
editorY=$(( Y + HEIGHT - 528 ))

# The mean of red minus green of a rectangle: high over the purple knobs of the tuning panel.
purpleness() {
  import -window root -crop "${3}x${4}+$(( editorX + $1 ))+$(( editorY + $2 ))" +repage "$work/crop.png"
  identify -format "%[fx:mean.r - mean.g]" "$work/crop.png"
}

# SHORTCUTS off, by mouse: the logo opens the links panel, SHORTCUTS is in it, a click beside closes it.
# Each click waits for the picture to change, so a busy machine does not run the clicks ahead of the app.
linksPanelArea="8 72 240 208"
shortcutsArea="64 224 128 32"
shown=$(brightness $linksPanelArea)
clickEditor 96 32
changesFrom "$shown" $linksPanelArea || fail "the logo did not open the links panel"
sleep 0.3
shown=$(brightness $shortcutsArea)
clickEditor 128 240
changesFrom "$shown" $shortcutsArea || fail "SHORTCUTS did not change when clicked"
shown=$(brightness $linksPanelArea)
clickEditor 300 480
changesFrom "$shown" $linksPanelArea || fail "a click beside did not close the links panel"
sleep 0.5
before=$(brightness 0 100 896 400)
xdotool key b
sleep 0.6
after=$(brightness 0 100 896 400)
echo "with shortcuts off, B: $before -> $after"
below "$(awk -v s="$before" 'BEGIN { print s * 0.9 }')" "$after" || fail "B still bypassed with the shortcuts off"

# The tuning panel by mouse: "+" reads "-" while the advanced panel (opened by I above) is open and
# closes it; "+" opens it again, and its TUNING tab brings the tuning panel with its purple grit knobs.
clickEditor 769 32
sleep 0.4
clickEditor 769 32
sleep 0.4
advancedPurple=$(purpleness 664 224 208 56)
clickEditor 816 102
sleep 0.5
tuningPurple=$(purpleness 664 224 208 56)
shot standalone-tuning-by-mouse
echo "grit knob row, red minus green: advanced panel $advancedPurple, tuning panel $tuningPurple"
below "$(awk -v a="$advancedPurple" 'BEGIN { print a + 0.15 }')" "$tuningPurple" || fail "the TUNING tab did not bring the tuning panel"

# "-" closes it.
clickEditor 769 32
sleep 0.5
closed=$(purpleness 664 224 208 56)
echo "after \"-\": $closed"
below "$closed" "$(awk -v t="$tuningPurple" 'BEGIN { print t - 0.15 }')" || fail "\"-\" did not close the tuning panel"

echo "standalone end-to-end: ok"
