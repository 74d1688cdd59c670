#!/usr/bin/env bash
# Lists every sample image with the Linux picscribe (build/) and with the 32-bit Windows
# picscribe.exe (build-windows/) under wine, in every output form, and fails when the two differ.
# Both read EXIF and IPTC text as code page 1252. Linux writes UTF-8 (its locale), Windows its ANSI
# page 1252; each output is converted to UTF-8, CRLF becomes LF and the folder's "\" becomes "/".
# A '?' that Windows writes for a character its page lacks is expected.
# One wine start per form and folder: all files of a folder go in one command line.
# Usage: scripts/compare-builds.sh   (the samples of testdata/; QUINDLE_FIXTURES names another folder
# with images/ and camera/images/)
# Outputs and differences are left in build-windows/compare-builds/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

fixtures=${QUINDLE_FIXTURES:-$root/testdata}
for folder in images camera/images; do
  [ -d "$fixtures/$folder" ] || { echo "compare-builds: no sample images at $fixtures/$folder" >&2; exit 1; }
done
linux=$root/build/bin/picscribe
windows=$root/build-windows/bin/picscribe.exe
for p in "$linux" "$windows"; do
  [ -x "$p" ] || [ -f "$p" ] || { echo "compare-builds: $p is missing; build the default and windows presets" >&2; exit 1; }
done
command -v wine >/dev/null || { echo "compare-builds: wine is missing" >&2; exit 1; }

# The same environment for both: no code page from the user's variables, a UTF-8 locale (which
# makes UTF-8 the Linux ANSI page and leaves wine's at 1252).
unset QUINDLE_CS_CMD QUINDLE_CS_EXIF QUINDLE_CS_IPTC
export LC_ALL=C.UTF-8
export WINEARCH=win32 WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$root/build-windows/wineprefix}
mkdir -p "$WINEPREFIX"
# Keeps the wine server up between the runs; it ends by itself soon after the last one.
wineserver -p10 </dev/null >/dev/null 2>&1 || true

out=$root/build-windows/compare-builds
rm -rf "$out"
mkdir -p "$out/linux" "$out/windows"

# Linux gives a file's birth time as its creation time, wine its modification time: both read a
# copy whose modification time is set to its birth time. The samples themselves stay untouched.
copy=$out/fixtures
for folder in images camera/images; do
  mkdir -p "$copy/$folder"
  cp -p "$fixtures/$folder"/* "$copy/$folder/"
done
for f in "$copy"/images/* "$copy"/camera/images/*; do
  [ -f "$f" ] || continue
  born=$(stat -c %W "$f")
  # 0 or "-": no birth time kept, and both then read the modification time.
  case $born in 0 | - | '') ;; *) touch -m -d "@$born" "$f" ;; esac
done
fixtures=$copy

# Every field nickname, in lists below the 2048-character limit of a field list.
"$linux" /l n >"$out/nicknames.txt"
mapfile -t nicks < <(grep '^  [a-z]' "$out/nicknames.txt" | awk '{print $1}' | awk '!seen[$0]++')
lists=()
cur=""
for k in "${nicks[@]}"; do
  if [ $((${#cur} + ${#k} + 1)) -gt 2000 ]; then
    lists+=("$cur")
    cur=""
  fi
  cur="${cur:+$cur,}$k"
done
[ -z "$cur" ] || lists+=("$cur")

template=$out/template.txt
printf '%s\n' '[exif-file]' \
  '[file-name] [make] [model] [date-taken] [f-number] [exp-time] [focal-len] [subj-dist] [ip-caption]' \
  >"$template"
template_win="Z:${template//\//\\}"

# name:options, the options split at spaces; "@T" is the template file, "@Fn" field list n.
forms=(a:"/o a" e:"/o e" i:"/o i" r:"/o r" u:"/o a /u" x:"/o a /x" t:"/o t /s @T")
for n in "${!lists[@]}"; do
  forms+=("ln$n:/o ln /f @F$n" "s$n:/o s /f @F$n" "xs$n:/x /o s /f @F$n")
done

# run SIDE NAME FOLDER OPTIONS...: one invocation over all files of FOLDER (a subfolder of $fixtures).
run() {
  local side=$1 name=$2 folder=$3
  shift 3
  local parent=${folder%/*} leaf=${folder##*/} files=() f
  for f in "$fixtures/$folder"/*; do
    if [ "$side" = linux ]; then files+=("$leaf/${f##*/}"); else files+=("$leaf\\${f##*/}"); fi
  done
  local args=() a
  for a in "$@"; do
    case $a in
      @T) [ "$side" = linux ] && args+=("@$template") || args+=("@$template_win") ;;
      @F*) args+=("${lists[${a#@F}]}") ;;
      *) args+=("$a") ;;
    esac
  done
  local base="$out/$side/$name.${folder//\//_}" status=0
  if [ "$side" = linux ]; then
    (cd "$fixtures/$parent" && "$linux" /p exif=1252,iptc=1252 "${args[@]}" "${files[@]}") \
      >"$base.out" 2>"$base.err" </dev/null || status=$?
  else
    (cd "$fixtures/$parent" && wine "$windows" /p exif=1252,iptc=1252 "${args[@]}" "${files[@]}") \
      >"$base.out" 2>"$base.err" </dev/null || status=$?
  fi
  echo "exit $status" >>"$base.err"
}

for folder in images camera/images; do
  for form in "${forms[@]}"; do
    read -r -a opts <<<"${form#*:}"
    run linux "${form%%:*}" "$folder" "${opts[@]}"
    run windows "${form%%:*}" "$folder" "${opts[@]}"
  done
done
# The field listings take no file.
for side in linux windows; do
  for l in n f; do
    status=0
    if [ $side = linux ]; then "$linux" /l $l; else wine "$windows" /l $l; fi \
      >"$out/$side/list_$l.out" 2>"$out/$side/list_$l.err" </dev/null || status=$?
    echo "exit $status" >>"$out/$side/list_$l.err"
  done
done

python3 - "$out" <<'EOF'
import difflib, os, sys

out = sys.argv[1]

# Windows' 1252 maps its five unassigned bytes to the C1 controls of the same value.
def from_1252(data):
    return "".join(chr(b) if b in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else bytes([b]).decode("cp1252")
                   for b in data)

def fits_1252(c):
    if ord(c) in (0x81, 0x8D, 0x8F, 0x90, 0x9D):
        return True
    try:
        c.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False

def as_windows_would(text):
    # One '?' per UTF-16 unit of a character the page lacks.
    return "".join(c if fits_1252(c) else "?" * (2 if ord(c) > 0xFFFF else 1) for c in text)

failed = []
names = sorted(os.listdir(os.path.join(out, "linux")))
for name in names:
    with open(os.path.join(out, "linux", name), "rb") as f:
        lin = f.read().decode("utf-8", errors="backslashreplace")
    with open(os.path.join(out, "windows", name), "rb") as f:
        win = from_1252(f.read()).replace("\r\n", "\n").replace("images\\", "images/")
    expected = as_windows_would(lin)
    if expected != win:
        failed.append(name)
        report = []
        a, b = expected.splitlines(True), win.splitlines(True)
        shown = lin.splitlines(True)  # the Linux text as it is, line for line with `a`
        for op, i1, i2, j1, j2 in difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes():
            if op == "equal":
                continue
            report.append("@@ %s: linux line %d, windows line %d\n" % (name, i1 + 1, j1 + 1))
            if op == "replace" and i2 - i1 == j2 - j1:
                # Long lines (lists, SQL) shown around where they part.
                for t, x, y in zip(a[i1:i2], shown[i1:i2], b[j1:j2]):
                    at = next((k for k, (p, q) in enumerate(zip(t, y)) if p != q), min(len(t), len(y)))
                    start = max(0, at - 60)
                    report.append("-linux:   " + ("..." if start else "") + x[start:at + 60].rstrip("\n") + "\n")
                    report.append("+windows: " + ("..." if start else "") + y[start:at + 60].rstrip("\n") + "\n")
            else:
                report += ["-linux:   " + x for x in shown[i1:i2]] + ["+windows: " + y for y in b[j1:j2]]
        with open(os.path.join(out, name + ".diff"), "w", encoding="utf-8") as f:
            f.write("".join(report))
        sys.stdout.write("".join(report[:30]))
        if len(report) > 30:
            print("... (%d more lines in %s.diff)" % (len(report) - 30, os.path.join(out, name)))

if failed:
    print("compare-builds: %d of %d outputs differ between Linux and Windows: %s"
          % (len(failed), len(names), " ".join(failed)))
    sys.exit(1)
print("compare-builds: %d outputs equal on Linux and Windows" % len(names))
EOF
