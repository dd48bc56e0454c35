#!/usr/bin/env bash
# The tests that start threads (workers, the command plug-in's thread, several callers of the port
# library at once, the virtual printer's own thread), built and run under ThreadSanitizer: the tsan
# preset, in build-tsan/. A data race fails the test that shows it. Extra ctest arguments pass on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "${GEM_BUILD_JOBS:-3}"
export QT_QPA_PLATFORM=offscreen
suites=(
  BoxSink DebugLogTest NamedMutexTest PortLib PortLayer PortLayerEdge PortLayerRoundTrip
  CmdsDll CmdsDllHooks PluginEvents PluginPort KotugiDebugQuery WorkerStop
  Faults Printer Serial Program
  # The console loop, batch print and capture, the window's teardown with its workers.
  ConsolePageTest ConsoleDialogsTest TeardownTest
)
# Every suite of the folders whose pages run their work on workers: read all and write all, the
# block downloads, firmware, OTA, the font library, auto-templates and the LCD screen files.
for binary in parameters_tests downloads_tests; do
  while read -r suite; do suites+=("$suite"); done < <(
    "build-tsan/bin/$binary" --gtest_list_tests | grep -E '^[A-Za-z]' | sed -E 's|^.*/||; s|\.$||' | sort -u)
done
tests=(
  GlobalStateTest.AnErrorInAThreadBodyReachesTheBoxOnTheUiThread
  KotugiFolders.EventsPushedFromAnotherThreadArriveOnceAndInOrder
  KotugiFolders.AConsumerWalksTheQueueUnderTheLock
  KotugiFolders.AnotherInstanceHoldingTheSharedLockDelaysAPushOnlyBriefly
  KotugiFolders.AStuckConsumerMakesAPushFailInsteadOfHanging
  KotugiFolders.AWaitingConsumerWakesOnAnAcceptedPushOnly
  ModelSettings.ProbeLeavesUnknownWhileTheOpenHangs
)
# Whole suites (a parameterised one behind its instantiation's "Name/"), and single tests.
regex="^([A-Za-z0-9_]+/)?($(IFS='|'; echo "${suites[*]}"))\\.|^($(IFS='|'; echo "${tests[*]//./\\.}"))\$"
ctest --preset tsan -R "$regex" "$@"
