#!/bin/bash
# Runs scripts/check-layers over small trees, each with one layering fault planted or none,
# and checks its verdict and the fault it names.
# Usage: check_layers_test.sh CHECK_LAYERS
set -u
check=$1
work=$(mktemp -d /tmp/zolt-layers.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# plant TREE PATH LINE...: writes the lines into TREE/PATH.
plant() {
  local tree=$1 path=$2
  shift 2
  mkdir -p "$(dirname "$tree/$path")"
  printf '%s\n' "$@" >"$tree/$path"
}

# expect NAME pass|fail [TEXT]: runs the check over the tree NAME; fail wants TEXT in its report.
expect() {
  local name=$1 verdict=$2 text=${3:-}
  local report status
  report=$("$check" "$work/$name" 2>&1)
  status=$?
  if [[ $verdict == pass && $status -ne 0 ]]; then
    echo "$name: the check failed a tree without a fault:"; echo "$report"; failures=$((failures + 1))
  elif [[ $verdict == fail && $status -eq 0 ]]; then
    echo "$name: the check passed a tree with a fault"; failures=$((failures + 1))
  elif [[ $verdict == fail && $report != *"$text"* ]]; then
    echo "$name: the report does not say \"$text\":"; echo "$report"; failures=$((failures + 1))
  fi
}

# Every tree has a support kit beneath an interface kit.
base() {
  plant "$work/$1" platform/support/SupportDefs.h '#pragma once'
  plant "$work/$1" platform/interface/View.h '#pragma once' '#include "support/SupportDefs.h"'
}

base downward
plant "$work/downward" util/AppUtils.cpp '#include "interface/View.h"' '#include <vector>' '#include "missing/Header.h"'
expect downward pass

base kit_upward
plant "$work/kit_upward" platform/support/List.cpp '#include <cstring>' '' '#include "interface/View.h"'
expect kit_upward fail \
  'platform/support/List.cpp:3: includes "interface/View.h" (platform/interface/View.h): layer platform/interface is above layer platform/support'

base relative_upward
plant "$work/relative_upward" platform/support/List.cpp '#include "../interface/View.h"'
expect relative_upward fail 'platform/support/List.cpp:1: includes "../interface/View.h" (platform/interface/View.h)'

# A program file's "app/..." is the program's app/ when that file exists, as the root
# comes first on the program's include path ...
base program_first
plant "$work/program_first" platform/app/Message.h '#pragma once'
plant "$work/program_first" app/Message.h '#pragma once'
plant "$work/program_first" util/AppUtils.h '#include "app/Message.h"'
expect program_first fail 'util/AppUtils.h:1: includes "app/Message.h" (app/Message.h): layer rows + app is above layer util'

# ... and the app kit's otherwise.
base kit_when_program_lacks
plant "$work/kit_when_program_lacks" platform/app/Message.h '#pragma once'
plant "$work/kit_when_program_lacks" app/Zolt.h '#pragma once'
plant "$work/kit_when_program_lacks" util/AppUtils.h '#include "app/Message.h"'
expect kit_when_program_lacks pass

# A kit never sees the program's folders: its "app/..." is the app kit's.
base kit_sees_kits
plant "$work/kit_sees_kits" platform/app/Message.h '#pragma once'
plant "$work/kit_sees_kits" app/Message.h '#pragma once'
plant "$work/kit_sees_kits" platform/support/Archivable.cpp '#include "app/Message.h"'
expect kit_sees_kits fail \
  'platform/support/Archivable.cpp:1: includes "app/Message.h" (platform/app/Message.h): layer platform/app is above layer platform/support'

# A header beside the including file comes before the include folders.
base beside_first
plant "$work/beside_first" app/Zolt.h '#pragma once'
plant "$work/beside_first" util/app/Zolt.h '#pragma once'
plant "$work/beside_first" util/AppUtils.cpp '#include "app/Zolt.h"'
expect beside_first pass

# The entries of one layer may include each other; a file entry outranks its folder's layer.
base one_layer
plant "$work/one_layer" app/Zolt.h '#include "rows/ZoltTrack.h"'
plant "$work/one_layer" app/ZoltMessages.h '#pragma once'
plant "$work/one_layer" rows/ZoltTrack.h '#include "app/Zolt.h"'
plant "$work/one_layer" windows/ControlWindow.h '#include "app/ZoltMessages.h"'
expect one_layer pass

base vocabulary_upward
plant "$work/vocabulary_upward" app/ZoltMessages.h '#include "windows/ControlWindow.h"'
plant "$work/vocabulary_upward" windows/ControlWindow.h '#pragma once'
expect vocabulary_upward fail 'app/ZoltMessages.h:1: includes "windows/ControlWindow.h" (windows/ControlWindow.h): layer windows is above'

base test_helpers_upward
plant "$work/test_helpers_upward" platform/testing/HeadlessApp.h '#pragma once'
plant "$work/test_helpers_upward" app/Zolt.cpp '#include "testing/HeadlessApp.h"'
expect test_helpers_upward fail 'app/Zolt.cpp:1: includes "testing/HeadlessApp.h" (platform/testing/HeadlessApp.h): layer platform/testing is above layer rows + app'

base unlisted_kit
plant "$work/unlisted_kit" platform/network/Socket.h '#include "support/SupportDefs.h"' '#include "support/SupportDefs.h"'
expect unlisted_kit fail 'platform/network/Socket.h: belongs to no layer'
expect unlisted_kit fail 'check-layers: 1 layering fault(s)'

mkdir -p "$work/empty"
expect empty pass

base two_faults
plant "$work/two_faults" platform/support/A.h '#include "interface/View.h"'
plant "$work/two_faults" platform/support/B.h '#include "interface/View.h"'
expect two_faults fail 'check-layers: 2 layering fault(s)'

exit $((failures > 0))
