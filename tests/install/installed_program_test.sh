#!/usr/bin/env bash
# Installs the program into a temporary prefix, makes everything installed read-only and starts the
# installed program offscreen, through its link on the PATH, against the virtual printer: twice,
# once picking another user-interface language and once to see that choice kept; run as root, once
# more as root itself, who may write into the read-only folder. Fails when the model is not
# detected, when a per-user file or the language choice is not in the per-user folders, or when
# anything under the prefix changed.
# Arguments: build folder, session driver library, vprinter program.
set -euo pipefail
build=$1 driver=$2 vprinter=$3
model=hB8B dpi=300

work=$(mktemp -d /tmp/gem-installed.XXXXXX)
vp_pid=""
cleanup() {
  if [ -n "$vp_pid" ]; then kill "$vp_pid" 2>/dev/null || true; wait "$vp_pid" 2>/dev/null || true; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
progdir=$prefix/lib/gemesok-utility

# The layout: the program with its files in its own folder, a link on the PATH, the desktop entry
# and icon where XDG looks for them.
[ -x "$progdir/gemesok-utility" ] || fail "no program in $progdir"
[ -L "$prefix/bin/gemesok-utility" ] || fail "no launcher link in $prefix/bin"
[ "$(readlink -f "$prefix/bin/gemesok-utility")" = "$(readlink -f "$progdir/gemesok-utility")" ] ||
  fail "the launcher does not lead to the program"
for f in Option.ini UtilityLanguage.ini UtilityLanguage_1033.ini UtilityLanguage_2052.ini UtilityLanguage_1049.ini; do
  [ -f "$progdir/$f" ] || fail "$f is not beside the installed program"
done
[ -d "$progdir/PrtDll" ] || fail "no PrtDll folder beside the installed program"
# The mark that keeps every file the program writes out of its folder, whoever runs it.
[ -f "$progdir/installed.mark" ] || fail "the program folder is not marked as installed"
grep -qx 'Exec=gemesok-utility' "$prefix/share/applications/gemesok-utility.desktop" ||
  fail "no desktop entry starting the launcher"
grep -qx 'Icon=gemesok-utility' "$prefix/share/applications/gemesok-utility.desktop" || fail "desktop entry without the icon"
[ -f "$prefix/share/icons/hicolor/scalable/apps/gemesok-utility.svg" ] || fail "no icon"

cp "$driver" "$progdir/PrtDll/PrtCommandsDll.so"
chmod -R a-w "$prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | sort); }
snapshot >"$work/before"

# Root may write anywhere, so the program first runs as an ordinary user, as an installed one would.
run_as=()
user_dirs=("$work/local" "$work/home" "$work/run")
mkdir -p "${user_dirs[@]}"
chmod 0700 "$work/run"
if [ "$(id -u)" -eq 0 ]; then
  chmod 0755 "$work"
  chown -R 65534:65534 "${user_dirs[@]}"
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# A sanitizer's suppressions file may lie in a checkout that user cannot read (a clone in a private
# folder): the program gets a readable copy of it beside the test's own files.
readable_suppressions() {  # options text: the same with each suppressions= file a readable copy
  local options=$1 item out="" n=0
  local -a items
  IFS=: read -r -a items <<<"$options"
  for item in ${items[@]+"${items[@]}"}; do
    if [[ "$item" == suppressions=* ]]; then
      mkdir -p "$work/sanitizer"
      n=$((n + 1))
      install -m 0644 "${item#suppressions=}" "$work/sanitizer/$n.supp" || fail "cannot copy ${item#suppressions=}"
      item="suppressions=$work/sanitizer/$n.supp"
    fi
    out+="${out:+:}$item"
  done
  printf '%s' "$out"
}
for var in ASAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS LSAN_OPTIONS; do
  if [ -n "${!var:-}" ]; then export "$var=$(readable_suppressions "${!var}")"; fi
done

"$vprinter" --port 0 --model "$model" --verbose >"$work/vp.log" 2>&1 &
vp_pid=$!
for _ in $(seq 1 200); do
  [ -s "$work/vp.log" ] && break
  sleep 0.05
done
port=$(head -n1 "$work/vp.log")
[[ "$port" =~ ^[0-9]+$ ]] || fail "the virtual printer did not start: $(cat "$work/vp.log")"

# The edition of the shipped Option.ini keeps its last model and that model's port in the user's
# local folder.
user_local=$work/local user_home=$work/home user_run=$work/run
edition_dir() { echo "$user_local/SW47995Gbh/OcUserData"; }
userdata() { echo "$user_local/gemesok/UserData"; }
last_port() {
  "${run_as[@]}" mkdir -p "$(edition_dir)"
  "${run_as[@]}" tee "$(edition_dir)/PrtConfig_SysPm.ini" >/dev/null <<INI
[SysPm]
LastSelPrtName=$model

[SysPm_LastPrtPort]
${model}_LastPrt=$model
${model}_LastPortTypeId=4
${model}_LastPrtPort=NET,127.0.0.1,$port
INI
}
last_port

# A sanitizer build runs it too; the driver is left to the end of the process, which is no leak.
start() {  # report file, then environment assignments
  local report=$1
  shift
  "${run_as[@]}" env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$user_home" XDG_RUNTIME_DIR="$user_run" \
    LOCALAPPDATA="$user_local" QT_QPA_PLATFORM=offscreen GEM_DRIVER_REPORT="$report" "$@" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    TSAN_OPTIONS="${TSAN_OPTIONS:-}" \
    timeout 120 gemesok-utility >"$report.out" 2>&1 || { local rc=$?; cat "$report.out" >&2; fail "the program ended with $rc"; }
  [ -f "$report" ] || { cat "$report.out" >&2; fail "the program ended without the driver's report"; }
  cat "$report"
}
value() { sed -n "s/^$2=//p" "$1" | head -n1; }  # file, key: its first value, BOM and CR dropped
ini() { sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$1" | sed -n "s/^$2=//p" | head -n1; }

first_run() {  # report file, who runs it: picks a language and checks what went where
  local report=$1 who=$2 data
  data=$(userdata)
  start "$report" GEM_DRIVER_PICK_LANGUAGE=1
  ! grep '^box=' "$report" || fail "the first run $who showed a box"
  [ "$(value "$report" probed)" = 1 ] || fail "the start-up probe $who did not run"
  [ "$(value "$report" model)" = "$model" ] || fail "the window $who does not show the model $model"
  grep -q 'getval "dpi"' "$work/vp.log" || fail "the printer was not asked its resolution"
  grep -Eq 'getval "(printer_)?version"' "$work/vp.log" || fail "the printer was not asked its version"
  for f in PrtInfo.ini PrtConfig_User.ini; do
    [ -f "$data/$f" ] || fail "$f is not in the per-user folder $who"
  done
  [ "$(ini "$data/PrtInfo.ini" DPI)" = "$dpi" ] || fail "the resolution $dpi is not recorded $who: $(cat "$data/PrtInfo.ini")"
  [ -f "$(edition_dir)/PrtConfig_SysPm.ini" ] || fail "the edition's settings are gone"
  picked=$(value "$report" language)
  [ -n "$picked" ] || fail "no language was picked"
  [ -f "$data/UtilityLanguage.ini" ] || fail "the language choice is not in the per-user folder $who"
  [ "$(ini "$data/UtilityLanguage.ini" SettingLanagueName)" = "$picked" ] ||
    fail "the kept language is not $picked $who: $(cat "$data/UtilityLanguage.ini")"
}

first_run "$work/run/report1" "as $(if [ ${#run_as[@]} -gt 0 ]; then echo nobody; else id -un; fi)"

# The next start reads the kept choice back.
start "$work/run/report2"
! grep '^box=' "$work/run/report2" || fail "the second run showed a box"
[ "$(value "$work/run/report2" probed)" = 1 ] || fail "the second start-up probe did not run"
[ "$(value "$work/run/report2" language)" = "$picked" ] || fail "the second start does not show the kept language $picked"

kept=$picked

# Root, as a user who reaches for sudo to get at the port: it could write into the program folder
# whatever the mode bits say, but the install's mark sends its files to root's own folders too.
if [ "$(id -u)" -eq 0 ]; then
  run_as=()
  user_local=$work/root-local user_home=$work/root-home user_run=$work/root-run
  mkdir -p "$user_local" "$user_home" "$user_run"
  chmod 0700 "$user_run"
  last_port
  first_run "$user_run/report3" "as root"
fi

snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the program folder changed"
echo "installed program: model $model detected, language $kept kept in $work/local/gemesok/UserData"
