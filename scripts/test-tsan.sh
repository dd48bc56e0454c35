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
  CmdsDll CmdsDllHooks PluginEvents PluginPort KotugiDebugQuery
  Faults Printer Serial Program
)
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
