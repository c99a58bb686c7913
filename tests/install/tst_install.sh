#!/usr/bin/env bash
# tst_install.sh BUILD_DIR LIBDIR
# Installs the build into a temporary prefix, then checks that the installed program runs from
# there alone: it answers on the command line, registers its own fingerprint server at the first
# start, and shows the station on the offscreen platform with settings and data of its own.
set -uo pipefail
build="$1"
libdir="$2"
work="$(mktemp -d "${HORAVANT_TEST_TMP:-/tmp}/install.XXXXXX")"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
passed=0
failed=0
check() { # check "what" command...
  local what="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $what"
  fi
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  echo "0 passed, 1 failed"
  exit 1
}

for file in bin/kronvikclock2 bin/trivane-sim "$libdir/horavant/libTrivaneCOM.so" \
  "$libdir/horavant/simulator/libTrivane.so" "$libdir/horavant/horavant-regsvr" \
  share/applications/horavant.desktop share/icons/hicolor/48x48/apps/horavant.png \
  share/icons/hicolor/256x256/apps/horavant.png share/icons/hicolor/scalable/apps/horavant.svg \
  lib/systemd/user/horavant-dispatch.timer lib/systemd/user/horavant-dispatch.service \
  lib/systemd/user/horavant-web.service \
  share/man/man1/kronvikclock2.1.gz share/doc/horavant/copyright; do
  check "installed $file" test -e "$prefix/$file"
done
check "the timer's service runs the installed program" \
  grep -q "ExecStart=$prefix/bin/kronvikclock2 dispatch-due" "$prefix/lib/systemd/user/horavant-dispatch.service"
check "the web pages' service runs the installed program" \
  grep -q "ExecStart=$prefix/bin/kronvikclock2 serve" "$prefix/lib/systemd/user/horavant-web.service"
check "the installed program keeps no path into the build tree" \
  bash -c "! readelf -d '$prefix/bin/kronvikclock2' | grep -q '$build'"

# Library search paths of every program and library, built and installed. The loader reads an empty
# RUNPATH entry, or a relative one, as "the current folder": a library dropped wherever the program
# is started from would run inside it. Only absolute and $ORIGIN-relative entries may be there, and
# only built files may point into the build.
search_paths() { # the RPATH and RUNPATH entries of an ELF file, one a line ("<empty>" for an empty one)
  readelf -d "$1" 2>/dev/null | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p' |
    awk -F: '{ for (i = 1; i <= NF; ++i) print ($i == "" ? "<empty>" : $i) }'
}
safe_search_paths() { # safe_search_paths FILE [forbidden-prefix]
  local entry
  while IFS= read -r entry; do
    case "$entry" in
    '$ORIGIN' | '$ORIGIN/'*) ;;
    /*) if [[ -n "${2:-}" && "$entry" == "$2"* ]]; then
      echo "$1: $entry"
      return 1
    fi ;;
    *)
      echo "$1: $entry"
      return 1
      ;;
    esac
  done < <(search_paths "$1")
}
elf_files=0
while IFS= read -r -d '' file; do
  readelf -h "$file" >/dev/null 2>&1 || continue
  elf_files=$((elf_files + 1))
  case "$file" in
  "$prefix"/*) check "no unsafe library search path in ${file#"$prefix"/}" safe_search_paths "$file" "$build" ;;
  *) check "no unsafe library search path in ${file#"$build"/}" safe_search_paths "$file" ;;
  esac
done < <(find "$build/bin" "$build/lib" "$prefix" -type f \( -perm -u+x -o -name '*.so*' \) -print0)
check "programs and libraries were found to look at ($elf_files)" test "$elf_files" -gt 5
# And as the loader sees it: started from a folder of somebody else's files, the program looks for
# no library there.
stranger="$work/stranger"
mkdir -p "$stranger"
for program in "$build/bin/kronvikclock2" "$prefix/bin/kronvikclock2"; do
  (cd "$stranger" && LD_DEBUG=libs "$program" --version >/dev/null 2>"$work/ld-debug.log")
  check "${program#"$work"/} looks for no library in the folder it is started from" \
    bash -c "! grep -qE 'trying file=([^/]|$stranger/)' '$work/ld-debug.log'"
done

# A home of its own: settings, data, log and class registry all inside the work directory.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
  XDG_STATE_HOME="$work/home/state" XDG_CACHE_HOME="$work/home/cache" \
  HORAVANT_AUTOMATION_REGISTRY="$work/home/automation-registry"
mkdir -p "$HOME"
unset LD_LIBRARY_PATH

# On a terminal without any display: --version, the report command's help, and a clear word
# instead of the station.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
version="$("${headless[@]}" "$prefix/bin/kronvikclock2" --version 2>&1)"
check "--version names the program ($version)" grep -q "2\.0" <<<"$version"
check "report --help answers without a display" \
  bash -c "${headless[*]} '$prefix/bin/kronvikclock2' report --help | grep -q -- '--output'"
LANG=C "${headless[@]}" "$prefix/bin/kronvikclock2" --no-splash >"$work/nodisplay.log" 2>&1
status=$?
check "the station without a display ends with status 1 (got $status)" test "$status" -eq 1
check "the station without a display says so" grep -q "no display" "$work/nodisplay.log"

# The station: it must still be running after a few seconds (no crash, no stray dialog that ends
# it), and it must have registered the installed fingerprint server on its way up.
"$prefix/bin/kronvikclock2" --no-splash >"$work/station.log" 2>&1 &
station=$!
sleep 6
check "the installed station is still running" kill -0 "$station"
kill "$station" 2>/dev/null
wait "$station" 2>/dev/null
check "the station registered the installed fingerprint server" \
  grep -q "$prefix/$libdir/horavant/libTrivaneCOM.so" "$HORAVANT_AUTOMATION_REGISTRY"
if ((failed)); then
  echo "--- station output"
  cat "$work/station.log"
fi

echo "$passed passed, $failed failed"
((failed == 0))
